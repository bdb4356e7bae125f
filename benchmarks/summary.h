#pragma once
// A benchmark's repeated measurements as the reports give them: median with min-max.
#include <algorithm>
#include <cstddef>
#include <vector>

struct Summary {
  double median, min, max;
};

inline Summary Summarize(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}
