/*
 * Converts between UTF-8 and wide text, replacing what is ill-formed instead of failing. Decoding
 * picks a sequence's length from its lead byte and then checks each following byte against an
 * allowed range; encoding joins surrogate pairs first and then picks the length from the code
 * point.
 */
#include "base/utf8_text.h"

namespace tavi {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void Append(std::wstring& text, char32_t cp) {
  if constexpr (sizeof(wchar_t) == 2) {
    // Splits the 20 bits left after the subtraction into two halves: U+1F600 leaves 0xF600, which
    // gives D83D and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      text += static_cast<wchar_t>(0xD800 + (cp >> 10));
      text += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
      return;
    }
  }
  text += static_cast<wchar_t>(cp);
}

}  // namespace

std::wstring DecodeUtf8(std::string_view bytes) {
  std::wstring text;
  // Enough for any input, as no sequence yields more wide units than it has bytes.
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      Append(text, lead);
      ++i;
      continue;
    }
    // Length and the allowed range of the second byte, which rules out
    // overlong forms, surrogates and values beyond U+10FFFF up front.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      Append(text, kReplacement);
      ++i;
      continue;
    }
    std::size_t taken = 1;
    // A byte that does not fit ends the sequence without being consumed, and so does the end of
    // the input.
    for (; taken < length && i + taken < bytes.size(); ++taken) {
      const auto next = static_cast<unsigned char>(bytes[i + taken]);
      if (next < low || next > high) break;
      cp = (cp << 6) | (next & 0x3F);
      // The narrower range holds for the second byte only.
      low = 0x80, high = 0xBF;
    }
    // After E2 82 41, two bytes are taken and become one U+FFFD; the loop then resumes at 41,
    // which decodes as "A".
    Append(text, taken == length ? cp : kReplacement);
    i += taken;
  }
  return text;
}

std::string EncodeUtf8(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = static_cast<char32_t>(text[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      // The length check comes before the look at the next unit, so a high surrogate at the very
      // end stays unpaired and is replaced below.
      if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
      }
    }
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
      bytes += static_cast<char>(cp);
    } else if (cp < 0x800) {
      bytes += static_cast<char>(0xC0 | (cp >> 6));
      bytes += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      // Six bits go into each continuation byte and the rest into the lead: U+20AC becomes E2 82
      // AC.
      bytes += static_cast<char>(0xE0 | (cp >> 12));
      bytes += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (cp >> 18));
      bytes += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return bytes;
}

}  // namespace tavi
