// Every picture and sound the game loads exists in the generated data folder, with the exact frame sizes and counts
// at all three resolutions and in a WAV format the loader accepts (RIFF/WAVE, "fmt " first, PCM, 16-bit).
// The data folder comes from SKARNFELL_DATA_DIR, else game/data relative to the working directory.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/assetgen/src/loudness.h"
#include "tools/assetgen/src/sfx_plan.h"

namespace {

std::string DataDir() {
  const char* env = std::getenv("SKARNFELL_DATA_DIR");
  return env && *env ? env : "game/data";
}

struct Sheet {
  const char* stem;
  int frameW, frameH, frames;
};

// Every sheet the loader asks for, with frame sizes at base resolution.
const Sheet kSheets[] = {
    {"gfx", 64, 64, 16},          {"dragon", 256, 256, 4},          {"logo", 256, 128, 1},
    {"menu", 256, 256, 4},        {"parts", 8, 8, 16},              {"BadgesA", 64, 64, 64},
    {"fonts/editundo", 16, 16, 128}, {"common/icons", 32, 32, 16},  {"common/Buttons", 64, 64, 16},
    {"common/dpad", 32, 32, 16},  {"common/icade", 64, 64, 2},      {"common/PlovoLogo", 256, 256, 1},
};

void ExpectSheet(const std::string& path, int fw, int fh, int frames) {
  int w = 0, h = 0, comp = 0;
  ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &comp)) << path << " missing or not a picture";
  EXPECT_EQ(w % fw, 0) << path << ": width " << w << " is not a multiple of the frame width " << fw;
  int columns = w / fw;
  ASSERT_GT(columns, 0) << path;
  int rows = (frames + columns - 1) / columns;
  EXPECT_GE(h, rows * fh) << path << ": " << frames << " frames of " << fw << "x" << fh << " need " << rows
                          << " rows";
  EXPECT_LT(h, (rows + 1) * fh) << path << ": more rows than the frames need";
  // The loader decodes it fully; make sure it really decodes.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &comp, 0);
  ASSERT_NE(pixels, nullptr) << path;
  EXPECT_EQ(comp, 4) << path << " should carry an alpha channel";
  stbi_image_free(pixels);
}

TEST(Assets, EverySheetAtThreeResolutions) {
  for (const Sheet& s : kSheets) {
    SCOPED_TRACE(s.stem);
    ExpectSheet(DataDir() + "/" + s.stem + ".png", s.frameW, s.frameH, s.frames);
    ExpectSheet(DataDir() + "/" + s.stem + "-hd.png", s.frameW * 2, s.frameH * 2, s.frames);
    ExpectSheet(DataDir() + "/" + s.stem + "-hd2.png", s.frameW * 4, s.frameH * 4, s.frames);
  }
}

TEST(Assets, DefaultFontIsOneRowOf96PaddedGlyphs) {
  int w = 0, h = 0, comp = 0;
  std::string path = DataDir() + "/plinth_font.png";
  ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &comp)) << path;
  EXPECT_EQ(w % 96, 0);
  EXPECT_GE(w / 96, 3) << "each frame needs a one-pixel border on both sides and a glyph between";
  EXPECT_GE(h, 8);
}

struct Wav {
  bool ok = false;
  std::string error;
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
};

uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

Wav ReadWav(const std::string& path) {
  Wav w;
  std::ifstream in(path, std::ios::binary);
  if (!in) { w.error = "missing"; return w; }
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 44) { w.error = "too short"; return w; }
  if (std::memcmp(&b[0], "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4)) { w.error = "not RIFF/WAVE"; return w; }
  if (std::memcmp(&b[12], "fmt ", 4)) { w.error = "first chunk is not \"fmt \""; return w; }
  uint32_t fmtSize = Le32(&b[16]);
  if (Le16(&b[20]) != 1) { w.error = "not PCM"; return w; }
  w.channels = Le16(&b[22]);
  w.rate = int(Le32(&b[24]));
  w.bits = Le16(&b[34]);
  size_t pos = 20 + fmtSize;
  while (pos + 8 <= b.size()) {
    uint32_t size = Le32(&b[pos + 4]);
    if (!std::memcmp(&b[pos], "data", 4)) {
      if (pos + 8 + size > b.size()) { w.error = "data chunk runs past the end"; return w; }
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(int16_t(Le16(&b[pos + 8 + i])));
      w.ok = true;
      return w;
    }
    pos += 8 + size + (size & 1);
  }
  w.error = "no data chunk";
  return w;
}

void ExpectSound(const std::string& rel) {
  SCOPED_TRACE(rel);
  Wav w = ReadWav(DataDir() + "/" + rel);
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_EQ(w.bits, 16);
  EXPECT_TRUE(w.channels == 1 || w.channels == 2);
  EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
  EXPECT_GT(w.samples.size(), 100u);
}

TEST(Assets, SoundEffects) {
  for (const char* n : {"001", "002", "003", "004", "005", "006", "007", "095", "098", "099"}) {
    ExpectSound(std::string("sfx/") + n + ".wav");
  }
}

TEST(Assets, DrumKits) {
  for (int kit = 1; kit <= 4; ++kit)
    for (int n = 1; n <= 8; ++n) ExpectSound("inst/d" + std::to_string(kit) + "-" + std::to_string(n) + ".wav");
}

std::string EffectFile(int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "sfx/%03d.wav", slot);
  return name;
}

double PeakOf(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(int(v)));
  return p;
}

// Fades in and out: the first and last millisecond stay far below the peak, so no effect starts or stops on a step;
// no effect outstays its moment (the dragon breathes every 0.8 s).
TEST(Assets, EffectsAreShortAndFadeAtBothEnds) {
  for (const sfxplan::Effect& c : sfxplan::kEffects) {
    SCOPED_TRACE(EffectFile(c.slot));
    Wav w = ReadWav(DataDir() + "/" + EffectFile(c.slot));
    ASSERT_TRUE(w.ok) << w.error;
    ASSERT_EQ(w.channels, 1);
    EXPECT_LE(double(w.samples.size()) / w.rate, c.maxSeconds);
    const double peak = PeakOf(w.samples);
    ASSERT_GT(peak, 1000);
    const size_t ms = size_t(w.rate / 1000);
    ASSERT_GT(w.samples.size(), 4 * ms);
    for (size_t i = 0; i < ms / 4; ++i) {
      EXPECT_LE(std::abs(w.samples[i]), peak * 0.1) << "sample " << i << " of the fade-in";
      EXPECT_LE(std::abs(w.samples[w.samples.size() - 1 - i]), peak * 0.1) << "sample " << i << " before the end";
    }
  }
}

// Played at its game volume, every effect is as loud against the music as the plan says (BS.1770 over its own
// length), within the -6 to +3 LU the mix allows, and its peaks keep clear of full scale.
TEST(Assets, EffectsSitWhereThePlanPutsThem) {
  for (const sfxplan::Effect& c : sfxplan::kEffects) {
    SCOPED_TRACE(EffectFile(c.slot));
    Wav w = ReadWav(DataDir() + "/" + EffectFile(c.slot));
    ASSERT_TRUE(w.ok) << w.error;
    const double heard = loudness::Lufs(w.samples, w.rate, 1.0 / 32768) + 20 * std::log10(c.volume);
    EXPECT_NEAR(heard - sfxplan::kMusicLufs, c.relLu, 0.5);
    EXPECT_GE(heard - sfxplan::kMusicLufs, -6.0);
    EXPECT_LE(heard - sfxplan::kMusicLufs, 3.0);
    EXPECT_LT(20 * std::log10(PeakOf(w.samples) / 32768), -1.0);
  }
}

// The fire is flame, not a puff: 0.3 to 0.4 s, at least a third of its energy above 2 kHz (the roaring body), and
// crackles: millisecond pops standing well above the 20 ms around them.
TEST(Assets, FireCracklesOverABrightBody) {
  for (const char* file : {"sfx/004.wav", "sfx/005.wav"}) {
    SCOPED_TRACE(file);
    Wav w = ReadWav(DataDir() + "/" + file);
    ASSERT_TRUE(w.ok) << w.error;
    const double seconds = double(w.samples.size()) / w.rate;
    EXPECT_GE(seconds, 0.3);
    EXPECT_LE(seconds, 0.4);
    const double a = std::exp(-2 * M_PI * 2000 / w.rate);
    double low = 0, high = 0, all = 0;
    for (int16_t v : w.samples) {
      low += (1 - a) * (v - low);
      high += (v - low) * (v - low);
      all += double(v) * v;
    }
    EXPECT_GT(high / all, 0.3);
    const int ms = w.rate / 1000, around = 10 * ms;
    int pops = 0;
    for (int i = around; i + around < int(w.samples.size()); i += ms) {
      double e = 0;
      for (int k = i - around; k < i + around; ++k) e += double(w.samples[k]) * w.samples[k];
      const double rms = std::sqrt(e / (2 * around));
      int peak = 0;
      for (int k = i; k < i + ms; ++k) peak = std::max(peak, std::abs(int(w.samples[k])));
      if (rms > 50 && peak > 3.5 * rms) ++pops;
    }
    EXPECT_GE(pops, 5);
  }
}

// The two fire sounds alternate at random: they must be two different breaths, not one file twice.
TEST(Assets, TheTwoFireSoundsDiffer) {
  Wav a = ReadWav(DataDir() + "/sfx/004.wav"), b = ReadWav(DataDir() + "/sfx/005.wav");
  ASSERT_TRUE(a.ok && b.ok);
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < std::min(a.samples.size(), b.samples.size()); ++i) {
    ab += double(a.samples[i]) * b.samples[i];
    aa += double(a.samples[i]) * a.samples[i];
    bb += double(b.samples[i]) * b.samples[i];
  }
  EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb), 0.5);
}

// Magnitude of the loop's k-th DFT bin, that is of k whole cycles over the loop.
double Bin(const std::vector<int16_t>& s, int k) {
  double re = 0, im = 0, w = 2 * M_PI * k / s.size();
  for (size_t i = 0; i < s.size(); ++i) {
    re += s[i] * std::cos(w * i);
    im += s[i] * std::sin(w * i);
  }
  return std::hypot(re, im);
}

// Melodic instruments are looped and pitched: the last sample must run into the first as smoothly as any two
// neighbours, a note (which starts at the first sample) must begin from silence, and at rate 1 the strongest
// partial must be the reference C of the instrument, a whole number of cycles over the loop.
void ExpectLoop(const std::string& rel, double referenceHz) {
  SCOPED_TRACE(rel);
  ExpectSound(rel);
  Wav w = ReadWav(DataDir() + "/" + rel);
  if (!w.ok || w.channels != 1 || w.samples.size() < 2) return;
  int maxStep = 0;
  for (size_t i = 1; i < w.samples.size(); ++i) maxStep = std::max(maxStep, std::abs(w.samples[i] - w.samples[i - 1]));
  int seam = std::abs(w.samples.front() - w.samples.back());
  EXPECT_LE(seam, maxStep) << "the loop seam jumps by " << seam;
  EXPECT_LE(std::abs(w.samples.front()), maxStep / 2) << "a note would start with a step";
  const double cycles = referenceHz * w.samples.size() / w.rate;
  int strongest = 1;
  double best = 0;
  for (int k = int(cycles * 0.4); k <= int(cycles * 2.5); ++k) {
    double m = Bin(w.samples, k);
    if (m > best) { best = m; strongest = k; }
  }
  const double cents = 1200 * std::log2(double(strongest) * w.rate / w.samples.size() / referenceHz);
  EXPECT_LT(std::fabs(cents), 5) << "strongest partial " << strongest << " cycles over the loop, " << cents
                                 << " cents from C";
}

TEST(Assets, MelodicInstrumentsLoopSeamlesslyAtC) {
  const double kC5 = 523.2511, kC4 = 261.6256, kC2 = 65.4064;
  for (int n = 1; n <= 3; ++n) ExpectLoop("inst/lead" + std::to_string(n) + ".wav", kC5);
  for (int n = 1; n <= 3; ++n) ExpectLoop("inst/accompany" + std::to_string(n) + ".wav", kC4);
  for (int n = 1; n <= 4; ++n) ExpectLoop("inst/bass" + std::to_string(n) + ".wav", kC2);
}

// The sequencer draws one variant of each melodic instrument per tune start: held at its reference pitch, every
// variant of a family is as loud as the others, so the draw changes the colour of a tune, not its level.
TEST(Assets, MelodicVariantsOfAFamilyAreEquallyLoud) {
  const struct {
    const char* stem;
    int variants;
  } kFamilies[] = {{"lead", 3}, {"accompany", 3}, {"bass", 4}};
  for (const auto& family : kFamilies) {
    SCOPED_TRACE(family.stem);
    double quietest = 0, loudest = -200;
    for (int n = 1; n <= family.variants; ++n) {
      Wav w = ReadWav(DataDir() + "/inst/" + family.stem + std::to_string(n) + ".wav");
      ASSERT_TRUE(w.ok) << w.error;
      std::vector<int16_t> held;
      for (int pass = 0; pass < 3; ++pass) held.insert(held.end(), w.samples.begin(), w.samples.end());
      const double lufs = loudness::Lufs(held, w.rate, 1.0 / 32768);
      quietest = std::min(quietest, lufs);
      loudest = std::max(loudest, lufs);
      EXPECT_LT(20 * std::log10(PeakOf(w.samples) / 32768), -0.9) << "variant " << n;
    }
    EXPECT_LT(loudest - quietest, 0.5) << "variants from " << quietest << " to " << loudest << " LUFS";
    EXPECT_GT(quietest, -16.0) << "a family left far below full scale";
  }
}

// Drum hits are one-shots that the next hit on the same voice stops at once, two rows (200 ms in the title) later
// at the soonest: each must start and end without a step and be over by then.
TEST(Assets, DrumHitsFadeAtBothEndsWithinTwoRows) {
  for (int kit = 1; kit <= 4; ++kit) {
    for (int n = 1; n <= 8; ++n) {
      const std::string rel = "inst/d" + std::to_string(kit) + "-" + std::to_string(n) + ".wav";
      SCOPED_TRACE(rel);
      Wav w = ReadWav(DataDir() + "/" + rel);
      ASSERT_TRUE(w.ok) << w.error;
      const double peak = PeakOf(w.samples);
      EXPECT_LE(std::abs(w.samples.front()), peak * 0.05);
      EXPECT_LE(std::abs(w.samples.back()), peak * 0.05);
      EXPECT_LE(double(w.samples.size()) / w.rate, 0.2);
    }
  }
}

}  // namespace
