#include "avi_stream.h"

namespace unreal_standin {
namespace {

void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t value) {
  out.push_back(char(value & 0xFF));
  out.push_back(char(value >> 8));
}

std::string Chunk(const char* tag, const std::string& body) {
  std::string out(tag, 4);
  Put32(out, std::uint32_t(body.size()));
  out += body;
  if (body.size() % 2) out.push_back('\0');
  return out;
}

std::string List(const char* type, const std::string& body) {
  std::string out("LIST");
  Put32(out, std::uint32_t(body.size() + 4));
  out.append(type, 4);
  return out + body;
}

}  // namespace

std::string AviStreamHeader(int width, int height, int framesPerSecond) {
  const std::uint32_t frameBytes = std::uint32_t(width) * std::uint32_t(height) * 4;

  std::string mainHeader;  // avih
  Put32(mainHeader, 1000000 / framesPerSecond);      // microseconds per frame
  Put32(mainHeader, frameBytes * framesPerSecond);   // max bytes per second
  Put32(mainHeader, 0);                              // padding granularity
  Put32(mainHeader, 0);                              // flags: no index follows the stream
  Put32(mainHeader, 0);                              // total frames: unknown while streaming
  Put32(mainHeader, 0);                              // initial frames
  Put32(mainHeader, 1);                              // streams
  Put32(mainHeader, frameBytes);                     // suggested buffer size
  Put32(mainHeader, std::uint32_t(width));
  Put32(mainHeader, std::uint32_t(height));
  for (int i = 0; i < 4; ++i) Put32(mainHeader, 0);  // reserved

  std::string streamHeader("vids", 4);  // strh
  Put32(streamHeader, 0);               // handler: uncompressed
  Put32(streamHeader, 0);               // flags
  Put16(streamHeader, 0);               // priority
  Put16(streamHeader, 0);               // language
  Put32(streamHeader, 0);               // initial frames
  Put32(streamHeader, 1);               // scale
  Put32(streamHeader, std::uint32_t(framesPerSecond));  // rate: rate / scale = frames per second
  Put32(streamHeader, 0);               // start
  Put32(streamHeader, 0);               // length: unknown while streaming
  Put32(streamHeader, frameBytes);      // suggested buffer size
  Put32(streamHeader, 0xFFFFFFFF);      // quality: default
  Put32(streamHeader, 0);               // sample size: varies per chunk
  Put16(streamHeader, 0);               // frame rectangle
  Put16(streamHeader, 0);
  Put16(streamHeader, std::uint16_t(width));
  Put16(streamHeader, std::uint16_t(height));

  std::string format;  // strf: BITMAPINFOHEADER
  Put32(format, 40);
  Put32(format, std::uint32_t(width));
  Put32(format, std::uint32_t(-height));  // negative: rows run top to bottom, as drawn
  Put16(format, 1);                       // planes
  Put16(format, 32);                      // bits per pixel
  Put32(format, 0);                       // BI_RGB
  Put32(format, frameBytes);
  for (int i = 0; i < 4; ++i) Put32(format, 0);  // resolution and palette: none

  std::string out("RIFF");
  Put32(out, 0);
  out += "AVI ";
  out += List("hdrl", Chunk("avih", mainHeader) + List("strl", Chunk("strh", streamHeader) + Chunk("strf", format)));
  out += "LIST";
  Put32(out, 0);
  out += "movi";
  return out;
}

std::string AviFrameChunkHeader(int width, int height) {
  std::string out("00db");
  Put32(out, std::uint32_t(width) * std::uint32_t(height) * 4);
  return out;
}

}  // namespace unreal_standin
