// The pictures the game draws at fixed places, checked where the game puts them: the maker's emblem (slot 93) under
// the "Last" score list and on the loading picture, the title ribbon (common/Buttons frame 15) over the logo in both
// colours of the blinking play button, the panel buttons drawn like the play button, and the desktop icons.
// Places follow the title menu's rules in virtual units (the window fitted with one scale, the larger of w / 640 and
// h / 480); extents come from the pixels of every resolution file.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string DataDir() {
  const char* env = std::getenv("SKARNFELL_DATA_DIR");
  return env && *env ? env : "game/data";
}

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  bool ok() const { return w > 0; }
  const unsigned char* At(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }
  int Alpha(int x, int y) const { return At(x, y)[3]; }
};

Picture Load(const std::string& rel) {
  Picture p;
  int comp = 0;
  unsigned char* px = stbi_load((DataDir() + "/" + rel).c_str(), &p.w, &p.h, &comp, 4);
  if (!px) return Picture{};
  p.rgba.assign(px, px + size_t(p.w) * p.h * 4);
  stbi_image_free(px);
  return p;
}

struct Box {
  double left, top, right, bottom;
  bool Empty() const { return right <= left || bottom <= top; }
};

// The drawn (not fully transparent) pixels of a region of a picture, in that region's pixel units.
Box InkBox(const Picture& p, int x0, int y0, int w, int h) {
  Box b{1e9, 1e9, -1e9, -1e9};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (p.Alpha(x0 + x, y0 + y) == 0) continue;
      b.left = std::min<double>(b.left, x);
      b.top = std::min<double>(b.top, y);
      b.right = std::max<double>(b.right, x + 1);
      b.bottom = std::max<double>(b.bottom, y + 1);
    }
  }
  return b;
}

// The visible virtual screen of a window.
struct Screen {
  int windowW, windowH;
  double w, h;
  bool landscape;
};
Screen Fit(int windowW, int windowH) {
  double s = std::max(windowW / 640.0, windowH / 480.0);
  double w = windowW / s, h = windowH / s;
  return {windowW, windowH, w, h, w >= h};
}

// The three window shapes the game is tried at, and a 21:9 monitor (a 640 by 270 virtual screen, three list lines).
const int kWindows[][2] = {{640, 480}, {640, 360}, {480, 640}, {2560, 1080}};
const struct Level {
  const char* suffix;
  int scale;
} kLevels[] = {{"", 1}, {"-hd", 2}, {"-hd2", 4}};

// The ink of a frame placed with its centre at (cx, cy) and drawn at `size`, in virtual units.
Box Placed(Box ink, int frameW, int frameH, int level, double cx, double cy, double size) {
  double k = size / level;
  return {cx + (ink.left - frameW * level / 2.0) * k, cy + (ink.top - frameH * level / 2.0) * k,
          cx + (ink.right - frameW * level / 2.0) * k, cy + (ink.bottom - frameH * level / 2.0) * k};
}

// The "Last" list's glyphs as the title menu lays them out: text size 1.5 on the font's 16-unit cells (line height
// 10), at (panel left + 20, half the height + 20), a title line and n scores of 11 characters.
Box LastListGlyphs(const Screen& s) {
  const double size = 1.5, line = 10 * size, cell = 16 * size, advance = 7 * size;
  int n = std::clamp(int(0.5 * s.h - 90) / int(line), 1, 10);
  double x = s.w - 140 + 20, y = 0.5 * s.h + 20;
  double firstRow = y + line / 2;  // text aligned at its top: glyph centres half a line down
  return {x - cell / 2, firstRow - cell / 2, x + advance * 10 + cell / 2, firstRow + line * n + cell / 2};
}

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const Box& b) {
  return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ") to (" + std::to_string(b.right) + ", " +
         std::to_string(b.bottom) + ")";
}

TEST(Pictures, MakersEmblemOnScreenAndClearOfTheScoreList) {
  for (const Level& level : kLevels) {
    std::string file = std::string("common/PlovoLogo") + level.suffix + ".png";
    SCOPED_TRACE(file);
    Picture pic = Load(file);
    ASSERT_TRUE(pic.ok()) << file << " missing";
    ASSERT_EQ(pic.w, 256 * level.scale);
    Box ink = InkBox(pic, 0, 0, 256 * level.scale, 256 * level.scale);
    ASSERT_FALSE(ink.Empty()) << "the emblem draws nothing";
    for (const auto& window : kWindows) {
      Screen s = Fit(window[0], window[1]);
      SCOPED_TRACE(std::to_string(window[0]) + "x" + std::to_string(window[1]));
      // The credits button on the title, once the menu has slid in: size 0.5 at (w - 70, h - 40).
      Box title = Placed(ink, 256, 256, level.scale, s.w - 70, s.h - 40, 0.5);
      EXPECT_GE(title.left, 0) << Describe(title);
      EXPECT_GE(title.top, 0) << Describe(title);
      EXPECT_LE(title.right, s.w) << Describe(title);
      EXPECT_LE(title.bottom, s.h) << Describe(title) << " runs off the bottom";
      Box list = LastListGlyphs(s);
      EXPECT_FALSE(Overlap(title, list)) << "emblem " << Describe(title) << " covers the list " << Describe(list);
      // The loading picture: size 1 at (w / 2, 0.48 h).
      Box loading = Placed(ink, 256, 256, level.scale, 0.5 * s.w, 0.48 * s.h, 1);
      EXPECT_TRUE(loading.left >= 0 && loading.top >= 0 && loading.right <= s.w && loading.bottom <= s.h)
          << "loading picture: " << Describe(loading);
    }
  }
}

// The loading picture draws the emblem at full size centred at (w / 2, 0.48 h) and two rings of spinner dots (radius
// 8) at r / 4 around (w / 2, h / 2), r the shorter side of the screen: no drawn pixel of the emblem may lie under
// any dot, at any angle, on any of the window shapes.
TEST(Pictures, LoadingEmblemClearOfTheSpinner) {
  for (const Level& level : kLevels) {
    std::string file = std::string("common/PlovoLogo") + level.suffix + ".png";
    SCOPED_TRACE(file);
    Picture pic = Load(file);
    ASSERT_TRUE(pic.ok()) << file << " missing";
    for (const auto& window : kWindows) {
      Screen s = Fit(window[0], window[1]);
      SCOPED_TRACE(std::to_string(window[0]) + "x" + std::to_string(window[1]));
      const double ring = std::floor(std::min(s.w, s.h)) / 4, below = 0.02 * s.h, dot = 8;
      double nearest = 1e9, farthest = 0;
      for (int y = 0; y < pic.h; ++y) {
        for (int x = 0; x < pic.w; ++x) {
          if (pic.Alpha(x, y) == 0) continue;
          const double dx = (x + 0.5) / level.scale - 128, dy = (y + 0.5) / level.scale - 128 - below;
          const double d = std::hypot(dx, dy);
          if (d > ring - dot - 1 && d < ring + dot + 1) nearest = std::min(nearest, std::fabs(d - ring));
          farthest = std::max(farthest, d);
        }
      }
      EXPECT_EQ(nearest, 1e9) << "emblem ink " << nearest << " units from the spinner's ring of radius " << ring;
      EXPECT_LT(farthest, ring - dot) << "the emblem should sit inside the ring";
    }
  }
}

// The logo's slanted letters with their dark outline, in logo frame units (the frame is 256 by 128, centred where
// it is drawn).
constexpr Box kLettering{4, 37, 252, 99};

// Where the ribbon's frame centre sits relative to the logo's centre, in virtual units.
struct RibbonPlace {
  double dx, dy;
};
RibbonPlace RibbonOffset(const Screen& s) {
  if (s.landscape) return {0, 0};
  return {(0.3 - 0.4) * s.w, (0.65 - 0.7) * s.h};
}

// Over the lettering the ribbon hides the letters evenly: every pixel inside its outline (all eight neighbours drawn
// too) is fully opaque, so no letter shows through a half-transparent patch on top of the 75% the game applies.
TEST(Pictures, RibbonIsOpaqueWhereItCoversTheLettering) {
  for (const Level& level : kLevels) {
    std::string file = std::string("common/Buttons") + level.suffix + ".png";
    SCOPED_TRACE(file);
    Picture pic = Load(file);
    ASSERT_TRUE(pic.ok()) << file << " missing";
    const int f = 64 * level.scale, x0 = 3 * f, y0 = 3 * f;  // frame 15 of a sheet four frames wide
    ASSERT_GE(pic.w, 4 * f);
    ASSERT_GE(pic.h, 4 * f);
    for (const auto& window : kWindows) {
      Screen s = Fit(window[0], window[1]);
      SCOPED_TRACE(std::to_string(window[0]) + "x" + std::to_string(window[1]));
      RibbonPlace at = RibbonOffset(s);
      int covering = 0, seeThrough = 0;
      for (int y = 1; y < f - 1; ++y) {
        for (int x = 1; x < f - 1; ++x) {
          // This pixel's centre on the logo frame (the ribbon is drawn at size 1.5).
          double lx = 128 + at.dx + ((x + 0.5) / level.scale - 32) * 1.5;
          double ly = 64 + at.dy + ((y + 0.5) / level.scale - 32) * 1.5;
          if (lx < kLettering.left || lx > kLettering.right || ly < kLettering.top || ly > kLettering.bottom) continue;
          bool inside = true;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) inside = inside && pic.Alpha(x0 + x + dx, y0 + y + dy) > 0;
          if (!inside) continue;
          ++covering;
          if (pic.Alpha(x0 + x, y0 + y) < 250) ++seeThrough;
        }
      }
      EXPECT_EQ(seeThrough, 0) << seeThrough << " of " << covering
                               << " pixels over the lettering are partly transparent";
    }
  }
}

// Hue in degrees, saturation and value of a colour.
struct Hsv {
  double h, s, v;
};
Hsv ToHsv(double r, double g, double b) {
  double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  double h = 0;
  if (d > 0) {
    if (mx == r) h = 60 * std::fmod((g - b) / d + 6, 6);
    else if (mx == g) h = 60 * ((b - r) / d + 2);
    else h = 60 * ((r - g) / d + 4);
  }
  return {h, mx > 0 ? d / mx : 0, mx};
}

// The play button's two colours, which the ribbon takes too. Multiplied by the pale green, yellows and oranges come
// out as olive (a dull yellow-green): the ribbon must have no such colour in either state.
TEST(Pictures, RibbonTakesBothTintsWithoutOlive) {
  const struct {
    const char* name;
    double r, g, b;
  } kTints[] = {{"white", 255, 255, 255}, {"pale green", 180, 255, 180}};
  Picture pic = Load("common/Buttons-hd.png");
  ASSERT_TRUE(pic.ok());
  const int f = 128;
  for (const auto& tint : kTints) {
    SCOPED_TRACE(tint.name);
    int drawn = 0, olive = 0;
    for (int y = 0; y < f; ++y) {
      for (int x = 0; x < f; ++x) {
        const unsigned char* p = pic.At(3 * f + x, 3 * f + y);
        if (p[3] < 128) continue;
        ++drawn;
        // PNG colour is stored straight (not premultiplied), so this is the colour as drawn.
        Hsv c = ToHsv(p[0] * tint.r / 255 / 255, p[1] * tint.g / 255 / 255, p[2] * tint.b / 255 / 255);
        if (c.h >= 45 && c.h <= 100 && c.s > 0.35 && c.v > 0.15) ++olive;
      }
    }
    ASSERT_GT(drawn, 0) << "the ribbon draws nothing";
    EXPECT_EQ(olive, 0) << olive << " of " << drawn << " drawn pixels are olive";
  }
}

// The look of a round button frame, measured on its opaque pixels (the drop shadow is half transparent). Colours
// are the drawn ones before the game's tint: a tint multiplies every channel, so what is brightest stays brightest.
struct ButtonLook {
  double roundness;     // opaque pixels against the circle their width spans
  double litFromAbove;  // mean brightness of the dome's upper third over its lower third
  double rimDarkness;   // mean brightness of the outermost ring over the dome's
  double symbolShare;   // near-white pixels: the symbol
  int symbolPixels;
  double bodyBright;    // median brightest channel of the dome without its symbol, 0 to 1
  double sharpEdges;    // share of the symbol's edge pixels with the dark outline at most 2 pixels out
};

double Brightness(const unsigned char* p) { return std::max({p[0], p[1], p[2]}) / 255.0; }

ButtonLook MeasureButton(const Picture& pic, int x0, int y0, int size) {
  auto opaque = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < size && y < size && pic.At(x0 + x, y0 + y)[3] >= 250;
  };
  auto at = [&](int x, int y) { return pic.At(x0 + x, y0 + y); };
  auto white = [&](int x, int y) {
    const unsigned char* p = at(x, y);
    return opaque(x, y) && std::min({p[0], p[1], p[2]}) >= 242;
  };
  Box ink{1e9, 1e9, -1e9, -1e9};
  int count = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (!opaque(x, y)) continue;
      ++count;
      ink = {std::min<double>(ink.left, x), std::min<double>(ink.top, y), std::max<double>(ink.right, x + 1),
             std::max<double>(ink.bottom, y + 1)};
    }
  }
  ButtonLook look{};
  if (count == 0) return look;
  const double r = (ink.right - ink.left) / 2, cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
  look.roundness = count / (3.14159265 * r * r);
  double upper = 0, lower = 0, rim = 0, all = 0;
  int nUpper = 0, nLower = 0, nRim = 0, edges = 0, sharp = 0;
  std::vector<double> body;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (!opaque(x, y)) continue;
      const double b = Brightness(at(x, y)), d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      all += b;
      if (d > r * 0.93) rim += b, ++nRim;
      if (y + 0.5 < cy - r / 3) upper += b, ++nUpper;
      if (y + 0.5 > cy + r / 3) lower += b, ++nLower;
      if (!white(x, y)) {
        body.push_back(b);
        continue;
      }
      ++look.symbolPixels;
      const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& dir : dirs) {
        if (white(x + dir[0], y + dir[1])) continue;
        ++edges;
        for (int step = 1; step <= 2; ++step) {
          const int ex = x + dir[0] * step, ey = y + dir[1] * step;
          if (opaque(ex, ey) && Brightness(at(ex, ey)) <= 0.4) {
            ++sharp;
            break;
          }
        }
      }
    }
  }
  look.litFromAbove = (upper / nUpper) / (lower / nLower);
  look.rimDarkness = (rim / nRim) / (all / count);
  look.symbolShare = double(look.symbolPixels) / count;
  std::nth_element(body.begin(), body.begin() + body.size() / 2, body.end());
  look.bodyBright = body[body.size() / 2];
  look.sharpEdges = edges > 0 ? double(sharp) / edges : 0;
  return look;
}

std::string Describe(const ButtonLook& l) {
  char text[200];
  std::snprintf(text, sizeof text,
                "roundness %.2f, lit from above %.2f, rim %.2f, symbol %.2f (%d px), body %.2f, sharp edges %.2f",
                l.roundness, l.litFromAbove, l.rimDarkness, l.symbolShare, l.symbolPixels, l.bodyBright,
                l.sharpEdges);
  return text;
}

// The buttons of the pause panel (resume, quit, sound on and off) and the round's pause button are the title's play
// button in small: a round dome lit from above with a dark rim, and a white symbol, the brightest thing on it, with a
// dark outline close around it. Measured the same way on the play button (common/Buttons frame 1), then on each icon
// at every resolution: the base file is what a 640x480 window draws, twice its size, and must still show a symbol
// of some size; -hd2 is what a 1920x1080 window draws, at about its own size, with edges as sharp as the base's.
TEST(Pictures, PanelButtonsShareThePlayButtonsLook) {
  const struct {
    const char* what;
    const char* stem;
    int frameSize, frame;
  } kButtons[] = {{"play", "common/Buttons", 64, 1},  {"pause", "common/icons", 32, 0},
                  {"quit", "common/icons", 32, 1},    {"resume", "common/icons", 32, 3},
                  {"sound on", "common/icons", 32, 4}, {"sound off", "common/icons", 32, 5}};
  for (const auto& button : kButtons) {
    for (const Level& level : kLevels) {
      const std::string file = std::string(button.stem) + level.suffix + ".png";
      SCOPED_TRACE(std::string(button.what) + " in " + file);
      Picture pic = Load(file);
      ASSERT_TRUE(pic.ok()) << file << " missing";
      const int size = button.frameSize * level.scale;
      ButtonLook look = MeasureButton(pic, button.frame % 4 * size, button.frame / 4 * size, size);
      SCOPED_TRACE(Describe(look));
      EXPECT_NEAR(look.roundness, 1, 0.1);
      EXPECT_GT(look.litFromAbove, 1.15);
      EXPECT_LT(look.rimDarkness, 0.85);
      EXPECT_GT(look.symbolShare, 0.08);
      EXPECT_LT(look.symbolShare, 0.4);
      EXPECT_LT(look.bodyBright, 0.8) << "the symbol must outshine the dome under any tint";
      EXPECT_GT(look.sharpEdges, 0.75);
      if (level.scale == 1) EXPECT_GE(look.symbolPixels, 40) << "too small to read at 640x480";
    }
  }
}

// Desktop icons: square, at their size, with transparent corners (the tile is rounded) and an opaque middle.
TEST(Pictures, DesktopIcons) {
  for (int size : {48, 128, 256}) {
    std::string file = "icons/skarnfell-" + std::to_string(size) + ".png";
    SCOPED_TRACE(file);
    Picture pic = Load(file);
    ASSERT_TRUE(pic.ok()) << file << " missing";
    EXPECT_EQ(pic.w, size);
    EXPECT_EQ(pic.h, size);
    for (int x : {0, size - 1})
      for (int y : {0, size - 1}) EXPECT_EQ(pic.Alpha(x, y), 0) << "corner " << x << ", " << y;
    EXPECT_EQ(pic.Alpha(size / 2, size / 2), 255);
  }
}

}  // namespace
