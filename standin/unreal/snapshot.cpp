/*
 * Builds a whole BMP in memory, two headers and then the pixels, and writes it in one call under
 * the name ChooseOutput gives. Each failure sets the error and returns an empty path. The picture
 * must hold a full frame, since the loops read every pixel without checking its size.
 */
#include "snapshot.h"

#include <windows.h>

#include "capture_command.h"
#include "unique_handle.h"

namespace unreal_standin {

std::wstring SaveSnapshot(const Picture& picture, std::wstring& error) {
  const auto output = ChooseOutput(L"snapshot_#.bmp", 1);
  if (!output) {
    error = L"No free snapshot file name in the working directory.";
    return {};
  }
  // 24-bit rows need no padding at this width; BMP rows run bottom to top.
  static_assert(kPictureWidth * 3 % 4 == 0);
  const DWORD pixelBytes = kPictureWidth * kPictureHeight * 3;
  BITMAPFILEHEADER fileHeader{};
  fileHeader.bfType = 0x4D42;  // "BM"
  fileHeader.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  // 54 bytes of headers plus 360 * 288 * 3 = 311040 bytes of pixels make 311094.
  fileHeader.bfSize = fileHeader.bfOffBits + pixelBytes;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = kPictureWidth;
  info.biHeight = kPictureHeight;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = pixelBytes;

  std::string bytes(reinterpret_cast<const char*>(&fileHeader), sizeof(fileHeader));
  bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
  for (int y = kPictureHeight - 1; y >= 0; --y)
    for (int x = 0; x < kPictureWidth; ++x) {
      const auto pixel = picture[std::size_t(y) * kPictureWidth + x];
      // BMP stores blue, green, red; the pixel's top byte is dropped.
      bytes.push_back(char(pixel & 0xFF));
      bytes.push_back(char((pixel >> 8) & 0xFF));
      bytes.push_back(char((pixel >> 16) & 0xFF));
    }

  // CREATE_NEW fails if the name was taken after it was chosen, so an existing file is not
  // overwritten.
  UniqueHandle file(
      CreateFileW(output->path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (!file || !WriteFile(file.get(), bytes.data(), DWORD(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    error = L"Could not write the snapshot " + output->path + L".";
    return {};
  }
  return output->path;
}

}  // namespace unreal_standin
