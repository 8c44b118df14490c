// Melodic instruments for the sequencer: steady tones that OpenAL plays looped and pitched by rate. Every file is a
// whole number of cycles of its fundamental (and of every slow modulation), built additively from harmonics, so the
// last sample runs straight into the first. Reference pitch at rate 1: lead C5, accompaniment C4, bass C2.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "art.h"
#include "audio.h"
#include "loudness.h"

namespace assetgen {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kC5 = 523.2511, kC4 = 261.6256, kC2 = 65.4064;

struct Loop {
  int n;       // samples in the loop
  int cycles;  // fundamental cycles in the loop
  double freq() const { return double(cycles) * kRate / n; }
};

// The loop length within [minSec, maxSec] whose whole number of cycles (a multiple of `multiple`) comes closest to
// the wanted frequency.
Loop PickLoop(double freq, double minSec, double maxSec, int multiple = 1) {
  Loop best{0, 0};
  double bestErr = 1e9;
  for (int n = int(minSec * kRate); n <= int(maxSec * kRate); ++n) {
    int c = int(std::lround(n * freq / kRate));
    if (c <= 0 || c % multiple) continue;
    double err = std::fabs(1200.0 * std::log2(double(c) * kRate / (n * freq)));
    if (err < bestErr - 1e-9) { bestErr = err; best = {n, c}; }
  }
  return best;
}

// Magnitude of a resonant low-pass at frequency f (cutoff fc, steepness `order`, resonance bump `res` at fc).
double LowPass(double f, double fc, int order, double res) {
  double x = f / fc;
  double mag = 1.0 / std::sqrt(1.0 + std::pow(x, 2.0 * order));
  double bump = 1.0 + res * std::exp(-std::pow((x - 1.0) / 0.25, 2));
  return mag * bump;
}

// One additive oscillator: `cycles` fundamental cycles over the loop, harmonic k with amplitude amp(k, u) at loop
// position u in [0, 1) (refreshed every 32 samples, so a filter can move as long as it returns to where it began)
// and phase offset phase(k), vibrato of `vibCents` with `vibCycles` whole cycles over the loop. Harmonics stop below
// `ceiling` Hz: OpenAL plays notes up to three times faster without filtering, so anything higher would fold back.
void AddVoice(Buffer& out, const Loop& loop, int cycles, double level, const std::function<double(int, double)>& amp,
              const std::function<double(int)>& phase, double vibCents = 0, int vibCycles = 0,
              double ceiling = 7000.0) {
  double f = double(cycles) * kRate / loop.n;
  int maxK = std::max(1, int(ceiling / f));
  double beta = 0;
  if (vibCycles > 0) {
    double fm = double(vibCycles) * kRate / loop.n;
    beta = f * (std::pow(2.0, vibCents / 1200.0) - 1.0) / fm;
  }
  std::vector<double> a(maxK + 1), p(maxK + 1);
  for (int k = 1; k <= maxK; ++k) p[k] = phase(k);
  for (int i = 0; i < loop.n; ++i) {
    double t = double(i) / loop.n;
    if (i % 32 == 0)
      for (int k = 1; k <= maxK; ++k) a[k] = amp(k, t);
    double ph = kTau * cycles * t + beta * std::sin(kTau * vibCycles * t);
    double s = 0;
    for (int k = 1; k <= maxK; ++k) {
      if (a[k] != 0) s += a[k] * std::sin(k * ph + p[k]);
    }
    out[i] += level * s;
  }
}

// A fixed amplitude for every position in the loop.
std::function<double(int, double)> Still(std::function<double(int)> amp) {
  return [amp](int k, double) { return amp(k); };
}

double Zero(int) { return 0.0; }
double Saw(int k) { return 1.0 / k; }
double Square(int k) { return (k % 2) ? 1.0 / k : 0.0; }
// Fixed "random" harmonic phases make stacked saws sound less buzzy and lower the crest factor.
double Scatter(int k) { return std::fmod(k * 2.399963 + k * k * 0.7, kTau); }

void Tremolo(Buffer& b, const Loop& loop, int cycles, double depth) {
  for (int i = 0; i < loop.n; ++i) b[i] *= 1.0 - depth * 0.5 * (1.0 - std::cos(kTau * cycles * double(i) / loop.n));
}

// A slow sweep of a filter's cutoff: `cycles` whole cycles over the loop, so it ends where it began.
double Sweep(double centre, double depth, int cycles, double u) {
  return centre * (1.0 + depth * std::sin(kTau * cycles * u));
}

// Starts the loop at the rising zero crossing closest to zero: the sequencer starts every note at the first sample,
// so the first sample must be silence. Rotating a seamless loop keeps it seamless.
void StartAtZero(Buffer& b) {
  size_t n = b.size(), best = 0;
  double bestV = 1e9;
  for (size_t i = 0; i < n; ++i) {
    size_t prev = (i + n - 1) % n;
    if (!(b[prev] < 0 && b[i] >= 0)) continue;
    size_t at = std::fabs(b[prev]) < std::fabs(b[i]) ? prev : i;
    if (std::fabs(b[at]) < bestV) { bestV = std::fabs(b[at]); best = at; }
  }
  std::rotate(b.begin(), b.begin() + best, b.end());
}

// BS.1770 loudness of a loop as it sounds held: measured over three passes, so the filters have settled.
double HeldLufs(const Buffer& b) {
  Buffer held;
  for (int pass = 0; pass < 3; ++pass) held.insert(held.end(), b.begin(), b.end());
  return loudness::Lufs(held, kRate);
}

struct Variant {
  const char* name;
  Buffer b;
};

// The sequencer draws a variant of each instrument at random for every tune start, so the variants of one family
// are written equally loud (at their reference pitch): the loudest level the peakiest of them reaches with its peak
// at kPeakDb. Otherwise the same tune comes out several dB louder or quieter depending on the draw.
constexpr double kPeakDb = -1.0;

void SaveFamily(const std::string& dir, std::vector<Variant> family) {
  std::vector<double> lufs;
  for (Variant& v : family) {
    StartAtZero(v.b);
    Normalize(v.b, kPeakDb);
    lufs.push_back(HeldLufs(v.b));
  }
  const double target = *std::min_element(lufs.begin(), lufs.end());
  for (size_t i = 0; i < family.size(); ++i) {
    // A whole number of cycles has no mean to remove; leaving it alone keeps the seam exact.
    WriteWav(dir + "/inst/" + family[i].name + ".wav", family[i].b, kPeakDb + target - lufs[i], false);
  }
}

}  // namespace

void WriteInstruments(const std::string& dir) {
  std::vector<Variant> leads, accompaniments, basses;
  // ---- Leads, C5 ----
  {  // lead1: soft square with a gentle vibrato and a filter that opens and closes twice a loop
    Loop L = PickLoop(kC5, 0.9, 1.1);
    Buffer b(L.n, 0.0);
    double f = L.freq();
    AddVoice(b, L, L.cycles, 1.0,
             [&](int k, double u) { return (Square(k) + (k == 2 ? 0.08 : 0)) * LowPass(k * f, Sweep(2000, 0.3, 2, u), 2, 0.4); },
             Zero, 14, 5, 6000);
    leads.push_back({"lead1", std::move(b)});
  }
  {  // lead2: three slightly detuned saws through a resonant low-pass that breathes slowly
    Loop L = PickLoop(kC5, 0.9, 1.1);
    Buffer b(L.n, 0.0);
    for (int d = -1; d <= 1; ++d) {
      double f = double(L.cycles + d) * kRate / L.n;
      AddVoice(b, L, L.cycles + d, d == 0 ? 1.0 : 0.7,
               [&, f](int k, double u) { return Saw(k) * LowPass(k * f, Sweep(1800, 0.35, 1, u), 2, 1.2); },
               [d](int k) { return Scatter(k + 7 * (d + 1)); }, 0, 0, 6000);
    }
    leads.push_back({"lead2", std::move(b)});
  }
  {  // lead3: glassy FM tone (carrier 1 : modulator 3) with a slowly breathing index, plus an octave sine
    Loop L = PickLoop(kC5, 0.9, 1.1);
    Buffer b(L.n, 0.0);
    for (int i = 0; i < L.n; ++i) {
      double t = double(i) / L.n;
      double ph = kTau * L.cycles * t;
      double index = 0.9 + 0.35 * std::sin(kTau * 2 * t);
      b[i] = std::sin(ph + index * std::sin(3 * ph)) + 0.25 * std::sin(2 * ph + 0.5 * std::sin(ph)) +
             0.12 * std::sin(4 * ph);
    }
    leads.push_back({"lead3", std::move(b)});
  }
  SaveFamily(dir, std::move(leads));
  // ---- Accompaniment, C4 ----
  {  // accompany1: warm pad, five detuned saws, dark low-pass drifting open and shut, slow vibrato
    Loop L = PickLoop(kC4, 0.9, 1.1);
    Buffer b(L.n, 0.0);
    for (int d = -2; d <= 2; ++d) {
      double f = double(L.cycles + d) * kRate / L.n;
      AddVoice(b, L, L.cycles + d, 1.0 - 0.15 * std::abs(d),
               [&, f](int k, double u) { return Saw(k) * LowPass(k * f, Sweep(950, 0.3, 1, u), 2, 0.3); },
               [d](int k) { return Scatter(k * 3 + d + 2); }, 6, 4, 5000);
    }
    accompaniments.push_back({"accompany1", std::move(b)});
  }
  {  // accompany2: soft drawbar organ with a rotary-speaker wobble
    Loop L = PickLoop(kC4, 0.9, 1.1);
    Buffer b(L.n, 0.0);
    AddVoice(b, L, L.cycles, 1.0,
             Still([](int k) {
               switch (k) {
                 case 1: return 1.0; case 2: return 0.7; case 3: return 0.4; case 4: return 0.3;
                 case 6: return 0.12; case 8: return 0.08; default: return 0.0;
               }
             }),
             Zero, 8, 6, 5000);
    Tremolo(b, L, 6, 0.22);
    accompaniments.push_back({"accompany2", std::move(b)});
  }
  {  // accompany3: electric-piano-like tine: a softly FM'd sine, its octave, and a suitcase tremolo
    Loop L = PickLoop(kC4, 0.9, 1.1);
    Buffer b(L.n, 0.0);
    for (int i = 0; i < L.n; ++i) {
      double t = double(i) / L.n;
      double ph = kTau * L.cycles * t;
      b[i] = std::sin(ph + 0.8 * std::sin(ph)) * 0.8 + 0.3 * std::sin(2 * ph) + 0.04 * std::sin(7 * ph + 1.0);
    }
    Tremolo(b, L, 4, 0.3);
    accompaniments.push_back({"accompany3", std::move(b)});
  }
  SaveFamily(dir, std::move(accompaniments));
  // ---- Bass, C2: round and dark, nothing above the low mids ----
  {  // bass1: round sine with a sub octave and a touch of warmth
    Loop L = PickLoop(kC2, 0.9, 1.1, 2);
    Buffer b(L.n, 0.0);
    AddVoice(b, L, L.cycles, 1.0, Still([](int k) { return k == 1 ? 1.0 : k == 2 ? 0.22 : k == 3 ? 0.1 : 0.0; }), Zero);
    AddVoice(b, L, L.cycles / 2, 0.3, Still([](int k) { return k == 1 ? 1.0 : 0.0; }), Zero);
    for (double& v : b) v = std::tanh(1.2 * v);
    basses.push_back({"bass1", std::move(b)});
  }
  {  // bass2: filtered saw, the resonant filter drifting a little
    Loop L = PickLoop(kC2, 0.9, 1.1);
    Buffer b(L.n, 0.0);
    double f = L.freq();
    AddVoice(b, L, L.cycles, 1.0, [&](int k, double u) { return Saw(k) * LowPass(k * f, Sweep(420, 0.25, 1, u), 2, 0.9); },
             Scatter, 0, 0, 2500);
    basses.push_back({"bass2", std::move(b)});
  }
  {  // bass3: hollow, rounded square: odd harmonics rolled off early
    Loop L = PickLoop(kC2, 0.9, 1.1);
    Buffer b(L.n, 0.0);
    double f = L.freq();
    AddVoice(b, L, L.cycles, 1.0, Still([&](int k) { return Square(k) * LowPass(k * f, 330, 2, 0.2); }), Zero, 0, 0,
             2500);
    basses.push_back({"bass3", std::move(b)});
  }
  {  // bass4: plucked-string colour held steady: strong low partials with a comb-like dip, light chorus
    Loop L = PickLoop(kC2, 0.9, 1.1);
    Buffer b(L.n, 0.0);
    double f = L.freq();
    auto amp = Still([&](int k) {
      double pickup = std::fabs(std::sin(kPi * k * 0.18));  // plucked 18% along the string
      return pickup / k * LowPass(k * f, 650, 2, 0.0);
    });
    AddVoice(b, L, L.cycles, 1.0, amp, Zero, 0, 0, 2500);
    AddVoice(b, L, L.cycles + 1, 0.2, amp, Scatter, 0, 0, 2500);
    basses.push_back({"bass4", std::move(b)});
  }
  SaveFamily(dir, std::move(basses));
}

}  // namespace assetgen
