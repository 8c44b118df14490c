// Sound effects, slots 1-7, 95, 98, 99: 2 plane shot, 3 round start, 4 and 5 dragon fire, 6 crash at the end of a
// round, 7 plane hit, 98 UI click, 99 credits open/close; 1 (pickup chime) and 95 (whoosh) complete the set.
//
// Loudness plan (sfx_plan.h): every effect is written at the BS.1770 loudness, over its own length, that puts it
// where the plan says against the music once the game plays it at its volume (a centred source comes out 3 dB down
// in each ear, which the stereo sum of BS.1770 adds back, so a file's own loudness is what is heard). Peaks are
// capped at kPeakCapDb.
#include <algorithm>
#include <cmath>
#include <string>

#include "audio.h"
#include "loudness.h"
#include "sfx_plan.h"

namespace assetgen {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kPeakCapDb = -1.5;  // room for the peaks between samples

double Env(double t, double attack, double decay) {
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  return a * std::exp(-t / decay);
}

// Band-limited pulse from a phase in [0, 1): a polyBLEP-corrected square of the given duty.
double PolyBlep(double t, double dt) {
  if (t < dt) { t /= dt; return t + t - t * t - 1.0; }
  if (t > 1.0 - dt) { t = (t - 1.0) / dt; return t * t + t + t + 1.0; }
  return 0.0;
}
double Pulse(double phase, double dt, double duty) {
  double v = phase < duty ? 1.0 : -1.0;
  v += PolyBlep(phase, dt);
  double p2 = phase - duty;
  if (p2 < 0) p2 += 1.0;
  v -= PolyBlep(p2, dt);
  return v;
}

double Peak(const Buffer& b) {
  double p = 0;
  for (double v : b) p = std::max(p, std::fabs(v));
  return p;
}

// Writes effect n at the loudness its plan entry asks for; short fades at both ends (a few milliseconds in,
// `fadeOut` out) so it never starts or stops with a step.
void Save(const std::string& dir, int n, Buffer b, double fadeOut = 0.012) {
  const sfxplan::Effect* plan = nullptr;
  for (const auto& e : sfxplan::kEffects) {
    if (e.slot == n) plan = &e;
  }
  if (!plan) return;
  FadeEdges(b, 0.002, fadeOut);
  double mean = 0;
  for (double v : b) mean += v;
  mean /= b.size();
  for (double& v : b) v -= mean;
  FadeEdges(b, 0.002, 0.004);  // the DC removal must not leave a step either
  const double want = sfxplan::kMusicLufs + plan->relLu - 20 * std::log10(plan->volume);
  const double peakDb = 20 * std::log10(Peak(b)) + want - loudness::Lufs(b, kRate);
  char name[32];
  std::snprintf(name, sizeof name, "/sfx/%03d.wav", n);
  WriteWav(dir + name, b, std::min(kPeakCapDb, peakDb), false);
}

// "Pew": a rounded pulse whose pitch drops fast, with a 2 ms breath of noise on the attack; low-passed so it stays
// out of the hats' range and sits under the music.
Buffer Shot() {
  Buffer b(Samples(0.085));
  Noise noise(2);
  Biquad lp(Biquad::kLowPass, 3200, 0.7), lp2(Biquad::kLowPass, 3200, 0.7);
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate;
    double f = 380 + 1000 * std::exp(-t / 0.018);
    double dt = f / kRate;
    phase += dt;
    phase -= std::floor(phase);
    double tone = 0.6 * Pulse(phase, dt, 0.4) + 0.6 * std::sin(kTau * phase);
    double s = tone * Env(t, 0.002, 0.028) + 0.25 * noise.Next() * std::exp(-t / 0.003);
    b[i] = lp2.Run(lp.Run(s));
  }
  return b;
}

// A bright rising arpeggio, C5 E5 G5 C6, each note a soft two-operator bell; the last one rings with a slow vibrato.
Buffer RoundStart() {
  const double notes[4] = {523.25, 659.26, 783.99, 1046.5};
  Buffer b(Samples(0.9), 0.0);
  for (int n = 0; n < 4; ++n) {
    size_t s0 = Samples(0.085 * n);
    double decay = n == 3 ? 0.28 : 0.1;
    for (size_t i = 0; s0 + i < b.size(); ++i) {
      double t = double(i) / kRate;
      double vib = n == 3 ? 0.004 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.2) : 0.0;
      double ph = kTau * notes[n] * t * (1 + vib);
      double index = 1.2 * std::exp(-t / 0.06);
      b[s0 + i] += (std::sin(ph + index * std::sin(2 * ph)) + 0.3 * std::sin(2 * ph)) * Env(t, 0.003, decay);
    }
  }
  return b;
}

// The dragon's fire: a breath of low noise under a bright roaring body (noise in a band that opens and falls,
// flickering at random), with crackles on top: short sharp pops of high noise, thick at the start and thinning
// out. The two fires differ in pitch, length, the fall of the band and the crackle.
Buffer Fire(double len, double bandFrom, double bandTo, double crackleRate, double breath, uint32_t seed) {
  Buffer b(Samples(len));
  Noise noise(seed), low(seed + 11), pops(seed + 23), flick(seed + 37);
  Biquad bp(Biquad::kBandPass, bandFrom, 0.8), hiss(Biquad::kHighPass, 3500, 0.7);
  Biquad huff(Biquad::kLowPass, 300, 0.9), pop(Biquad::kBandPass, 3000, 1.4);
  OnePole flicker(30);
  double popEnv = 0, popSign = 1;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate, u = t / len;
    if (i % 32 == 0) bp.Set(Biquad::kBandPass, bandFrom * std::pow(bandTo / bandFrom, std::sqrt(u)), 0.8);
    double swell = std::min(1.0, t / 0.015) * std::pow(1.0 - u, 1.6);
    double wobble = 0.75 + 0.5 * std::fabs(flicker.Low(flick.Next() * 4.0));
    double body = bp.Run(noise.Next()) * 1.3 + hiss.Run(noise.Next()) * 0.45;
    // Pops come at random, thickest at the start; each one a sharp burst that dies within a couple of ms.
    if (pops.Next() > 1.0 - 2.0 * crackleRate / kRate * (1.2 - u)) {
      popEnv = 0.6 + 0.6 * std::fabs(pops.Next());
      popSign = pops.Next() > 0 ? 1 : -1;
      pop.Set(Biquad::kBandPass, 2200 + 2500 * std::fabs(pops.Next()), 1.4);
    }
    double crackle = pop.Run(popSign * popEnv * noise.Next()) * 3.5;
    popEnv *= 0.985;
    double s = body * wobble + crackle + breath * huff.Run(low.Next()) * 3.0;
    b[i] = std::tanh(0.8 * s * swell);  // rounds off the loudest pops
  }
  return b;
}

// The plane hits the ground: a deep thud, a low rumble that closes down, and a few falling bits.
Buffer Crash() {
  Buffer b(Samples(1.3));
  Noise noise(6), debris(61);
  Biquad lp(Biquad::kLowPass, 3000, 0.8);
  Biquad debrisBp(Biquad::kBandPass, 2200, 2.0);
  double boomPhase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate;
    if (i % 64 == 0) lp.Set(Biquad::kLowPass, 120 + 2500 * std::exp(-t / 0.12), 0.8);
    double rumble = lp.Run(noise.Next()) * Env(t, 0.004, 0.35) * 1.4;
    boomPhase += kTau * (40 + 60 * std::exp(-t / 0.07)) / kRate;
    double boom = std::sin(boomPhase) * Env(t, 0.003, 0.28);
    double bits = 0;
    if (debris.Next() > 0.9988 - 0.0015 * std::exp(-t / 0.3)) bits = debris.Next();
    double tinkle = debrisBp.Run(bits) * 1.5 * std::exp(-t / 0.35);
    b[i] = std::tanh(1.5 * (rumble + boom + tinkle)) * std::min(1.0, (1.3 - t) / 0.3);
  }
  return b;
}

// Fire hits the plane: a metallic clank (inharmonic partials), a short burst and a whine falling away.
Buffer PlaneHit() {
  Buffer b(Samples(0.65));
  Noise noise(7);
  Biquad bp(Biquad::kBandPass, 1500, 1.0);
  const double partials[4] = {410, 1090, 1730, 2690};
  double whinePhase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate;
    double clang = 0;
    for (int k = 0; k < 4; ++k) clang += std::sin(kTau * partials[k] * t) * std::exp(-t / (0.12 / (1 + 0.5 * k)));
    double burst = bp.Run(noise.Next()) * std::exp(-t / 0.04) * 2.0;
    whinePhase += (900 * std::exp(-t / 0.25) + 140) / kRate;
    whinePhase -= std::floor(whinePhase);
    double whine = std::sin(kTau * whinePhase) * Env(t, 0.02, 0.22) * 0.5;
    b[i] = std::tanh(0.5 * clang + burst + whine);
  }
  return b;
}

// A soft wooden tick: a damped sine with a touch of its octave.
Buffer Click() {
  Buffer b(Samples(0.035));
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate;
    b[i] = (std::sin(kTau * 1250 * t) + 0.3 * std::sin(kTau * 2500 * t)) * Env(t, 0.001, 0.006);
  }
  return b;
}

// Two soft FM bell notes.
Buffer Chime(double f1, double f2, double gap) {
  Buffer b(Samples(gap + 0.7), 0.0);
  for (int n = 0; n < 2; ++n) {
    double f = n ? f2 : f1;
    size_t s0 = Samples(n * gap);
    for (size_t i = 0; s0 + i < b.size(); ++i) {
      double t = double(i) / kRate;
      double idx = 2.0 * std::exp(-t / 0.15);
      b[s0 + i] += std::sin(kTau * f * t + idx * std::sin(kTau * f * 3.5 * t)) * Env(t, 0.002, 0.22) * (n ? 1.0 : 0.8);
    }
  }
  return b;
}

Buffer Whoosh() {
  Buffer b(Samples(0.5));
  Noise noise(95);
  Biquad bp(Biquad::kBandPass, 400, 1.5);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate, u = t / 0.5;
    if (i % 64 == 0) bp.Set(Biquad::kBandPass, 300 + 1800 * std::sin(3.14159 * u), 1.5);
    b[i] = bp.Run(noise.Next()) * std::sin(3.14159 * u) * std::sin(3.14159 * u);
  }
  return b;
}

}  // namespace

void WriteEffects(const std::string& dir) {
  Save(dir, 1, Chime(987.77, 1318.5, 0.07), 0.1);
  Save(dir, 2, Shot(), 0.02);
  Save(dir, 3, RoundStart(), 0.15);
  Save(dir, 4, Fire(0.32, 2600, 900, 140, 0.5, 4), 0.05);
  Save(dir, 5, Fire(0.38, 1800, 600, 110, 0.8, 5), 0.06);
  Save(dir, 6, Crash(), 0.1);
  Save(dir, 7, PlaneHit(), 0.08);
  Save(dir, 95, Whoosh(), 0.05);
  Save(dir, 98, Click(), 0.01);
  Save(dir, 99, Chime(783.99, 1046.5, 0.11), 0.1);
}

}  // namespace assetgen
