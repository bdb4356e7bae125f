#pragma once
// Positions and sizes are designed at 96 dpi and scaled to the monitor's dpi.
namespace tavi {

inline constexpr int kDesignDpi = 96;

// Rounds to nearest like the platform's MulDiv.
constexpr int ScaleToDpi(int designValue, int dpi) {
  const long long product = static_cast<long long>(designValue) * dpi;
  const long long half = kDesignDpi / 2;
  return static_cast<int>(product >= 0 ? (product + half) / kDesignDpi : -((-product + half) / kDesignDpi));
}

}  // namespace tavi
