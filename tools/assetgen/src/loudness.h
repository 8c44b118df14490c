// Loudness of a mono sound by ITU-R BS.1770: K-weighting (the head's high shelf, then the low cut) and the mean
// square over the whole sound, in LUFS. Over a sound's own length, not gated: an effect is one event. Shared by the
// generator, which levels the effects with it, and the assets test, which checks them against the plan.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace loudness {

// One second-order section, coefficients as the standard gives them at any rate (derived from its analogue
// prototypes, as libebur128 does).
struct Section {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1; x1 = x; y2 = y1; y1 = y;
    return y;
  }
};

inline Section Shelf(double rate) {
  const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(M_PI * f0 / rate), vh = std::pow(10.0, gain / 20.0), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

inline Section LowCut(double rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(M_PI * f0 / rate), a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Samples in [-1, 1] at `rate`; -200 for silence.
template <typename T>
double Lufs(const std::vector<T>& samples, double rate, double scale = 1.0) {
  Section shelf = Shelf(rate), cut = LowCut(rate);
  double sum = 0;
  for (const T& s : samples) {
    const double y = cut.Run(shelf.Run(double(s) * scale));
    sum += y * y;
  }
  if (samples.empty() || sum <= 0) return -200.0;
  return -0.691 + 10.0 * std::log10(sum / samples.size());
}

}  // namespace loudness
