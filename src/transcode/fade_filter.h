#pragma once
// The fade-out at the end of a transcoded clip, timed from the duration that
// ffprobe prints.
#include <optional>
#include <string>

namespace tavi {

// Reads a decimal floating point number in the one strict form that is
// accepted, whatever the locale: blanks (' '), an optional sign, digits,
// optionally "." and more digits, optionally an exponent ("e" or "E", an
// optional sign, at least one digit), blanks, and nothing else; the part
// before the exponent holds at least one digit. Thousands separators,
// "inf", "nan" and hexadecimal forms are not numbers. A number too large for
// a double is not valid either; one too small reads as 0.
std::optional<double> ParseStrictFloat(const std::wstring& text);

// The filter graph fragment (with its stream mapping) that fades picture and
// sound out over one second from `startSecond`.
std::wstring FadeFilterFor(long long startSecond);

// The probe's raw output as the fade reads it: the UTF-8 text without its
// last two characters (the line end).
std::wstring ProbeOutputText(const std::string& probeBytes);

// The fragment for the probe's raw output: its text (above) read as a number
// of seconds; the fade starts at its whole seconds minus one. Nothing for a
// text that is not a number, or a number whose whole part (or that part
// minus one) does not fit a 64-bit integer.
std::optional<std::wstring> TryFadeFilterFromProbeOutput(const std::string& probeBytes);

// As above, but a text that gives no fragment throws
// AppError "'<text>' is not a valid floating point value".
std::wstring FadeFilterFromProbeOutput(const std::string& probeBytes);

}  // namespace tavi
