/*
 * Turns a PNG held as a program resource into a Picture through the Windows Imaging Component. The
 * data passes along a chain: a stream over the resource bytes, a PNG decoder, its first frame, and
 * a format converter, from which the pixels are copied out. The result of each COM call goes
 * through Check, which throws an AppError naming the picture and the step, so nothing runs on
 * after a failure.
 */
#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include "base/app_error.h"
#include "base/com_scope.h"
#include "presentation/png_resource.h"
#include "presentation/resource_file.h"

namespace tavi {

namespace {

using Microsoft::WRL::ComPtr;

// "0x" and eight digits take eleven characters with the terminator, so 16 are enough.
std::wstring Hex(HRESULT hr) {
  wchar_t text[16];
  swprintf(text, 16, L"0x%08lX", static_cast<unsigned long>(hr));
  return text;
}

[[noreturn]] void Fail(const std::wstring& name, const std::wstring& reason) {
  throw AppError(L"The picture \"" + name + L"\" could not be loaded: " + reason);
}

void Check(HRESULT hr, const std::wstring& name, const wchar_t* step) {
  if (FAILED(hr)) Fail(name, std::wstring(step) + L" failed (" + Hex(hr) + L")");
}

}  // namespace

Picture LoadPngResource(const std::wstring& name) {
  const std::string_view bytes = ModuleResourceBytes(name.c_str(), RT_RCDATA);
  if (bytes.empty()) Fail(name, L"the program holds no such picture");
  // Declared before the interface pointers: locals are destroyed in reverse order, so the pointers
  // are released before this scope ends.
  ComScope com;
  if (!com.usable()) Check(com.result(), name, L"starting COM");

  ComPtr<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)), name,
        L"starting the imaging component");
  ComPtr<IWICStream> stream;
  Check(factory->CreateStream(&stream), name, L"making a stream");
  // The stream reads the resource in place: resources stay mapped for the
  // module's lifetime, and WIC only reads.
  Check(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                     static_cast<DWORD>(bytes.size())),
        name,
        L"opening the data");
  ComPtr<IWICBitmapDecoder> decoder;
  Check(factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, &decoder), name, L"making a PNG decoder");
  Check(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand), name, L"reading it as PNG");
  ComPtr<IWICBitmapFrameDecode> frame;
  Check(decoder->GetFrame(0, &frame), name, L"reading its picture");
  ComPtr<IWICFormatConverter> converter;
  Check(factory->CreateFormatConverter(&converter), name, L"making a format converter");
  // Straight (not premultiplied) BGRA is exactly the Picture layout, whatever
  // the PNG's own colour type: RGB pictures come out with alpha 255.
  Check(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                              WICBitmapPaletteTypeCustom),
        name, L"converting it to 32-bit pixels");
  UINT width = 0;
  UINT height = 0;
  Check(converter->GetSize(&width, &height), name, L"reading its size");
  // The limit also keeps the sums below within 32 bits: 16384 x 16384 pixels of 4 bytes are
  // 1073741824 bytes.
  if (width == 0 || height == 0 || width > 16384 || height > 16384)
    Fail(name, L"its size " + std::to_wstring(width) + L" x " + std::to_wstring(height) + L" is not usable");
  Picture picture(static_cast<int>(width), static_cast<int>(height));
  // Rows are packed without gaps, as Picture stores them: a width of 100 gives a stride of 400
  // bytes.
  const UINT stride = width * sizeof(Pixel);
  Check(converter->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(picture.pixels.data())),
        name, L"decoding its pixels");
  return picture;
}

}  // namespace tavi
