// The remaining sheets: menu decorations, particles, the 64 achievement badges, and the mock scene used to check
// how the art reads in the game's colours.
#include <cmath>

#include "art.h"
#include "geom.h"

namespace assetgen {
namespace {

// Outline ink shared by the badge ribbons, medal rim and tier pips and by the banner ribbon's
// tails and stroke.
const Rgb kDark = Hex(0x14141c);

// Builds a closed path: a move to the first point, then a line to each of the others. It leaves
// the path unfilled, so several calls in a row collect sub-paths that one fill paints together, as
// with the two ribbon tails in Badge.
void Polygon(cairo_t* cr, std::initializer_list<P> pts) {
  bool first = true;
  for (P q : pts) {
    if (first) cairo_move_to(cr, q.x, q.y); else cairo_line_to(cr, q.x, q.y);
    first = false;
  }
  cairo_close_path(cr);
}

// ---- Badges -----------------------------------------------------------------------------------------------------
void BadgeSymbol(cairo_t* cr, int kind, double cx, double cy, double s) {
  // Kinds 0 to 6 pick a symbol and any other value draws the plane. Each case only builds a path
  // about s units around (cx, cy), and Badge fills and outlines it.
  switch (kind) {
    case 0: Star(cr, cx, cy + s * 0.08, 5, s, s * 0.42, 0); break;
    case 1:  // flame
      SmoothPath(cr, {{cx, cy - s}, {cx + s * 0.55, cy - s * 0.1}, {cx + s * 0.6, cy + s * 0.5}, {cx, cy + s * 0.9},
                      {cx - s * 0.6, cy + s * 0.5}, {cx - s * 0.45, cy - s * 0.2}, {cx - s * 0.1, cy}},
                 true);
      break;
    case 2:  // eye
      cairo_move_to(cr, cx - s, cy);
      cairo_curve_to(cr, cx - s * 0.4, cy - s * 0.8, cx + s * 0.4, cy - s * 0.8, cx + s, cy);
      cairo_curve_to(cr, cx + s * 0.4, cy + s * 0.8, cx - s * 0.4, cy + s * 0.8, cx - s, cy);
      cairo_close_path(cr);
      // The pupil is a separate sub-path. Badge fills symbols with the even-odd rule, so it shows
      // as a hole in the eye.
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, cx, cy, s * 0.32, 2 * kPi, 0);
      break;
    case 3:  // wing
      Polygon(cr, {{cx - s, cy - s * 0.6}, {cx + s, cy - s * 0.2}, {cx + s * 0.6, cy + s * 0.1},
                   {cx + s * 0.7, cy + s * 0.5}, {cx + s * 0.1, cy + s * 0.3}, {cx, cy + s * 0.8},
                   {cx - s * 0.5, cy + s * 0.3}});
      break;
    case 4:  // crown
      Polygon(cr, {{cx - s, cy + s * 0.6}, {cx - s, cy - s * 0.5}, {cx - s * 0.5, cy}, {cx, cy - s * 0.8},
                   {cx + s * 0.5, cy}, {cx + s, cy - s * 0.5}, {cx + s, cy + s * 0.6}});
      break;
    case 5:  // shield
      cairo_move_to(cr, cx - s * 0.8, cy - s * 0.8);
      cairo_line_to(cr, cx + s * 0.8, cy - s * 0.8);
      cairo_curve_to(cr, cx + s * 0.8, cy + s * 0.2, cx + s * 0.4, cy + s * 0.7, cx, cy + s);
      cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.7, cx - s * 0.8, cy + s * 0.2, cx - s * 0.8, cy - s * 0.8);
      cairo_close_path(cr);
      break;
    case 6:  // bolt
      Polygon(cr, {{cx + s * 0.2, cy - s}, {cx - s * 0.6, cy + s * 0.15}, {cx - s * 0.05, cy + s * 0.15},
                   {cx - s * 0.25, cy + s}, {cx + s * 0.6, cy - s * 0.2}, {cx + s * 0.05, cy - s * 0.2}});
      break;
    default:  // plane silhouette
      Polygon(cr, {{cx - s, cy}, {cx - s * 0.6, cy - s * 0.2}, {cx + s * 0.7, cy - s * 0.15}, {cx + s * 0.9, cy - s * 0.6},
                   {cx + s, cy - s * 0.6}, {cx + s, cy + s * 0.15}, {cx + s * 0.2, cy + s * 0.2},
                   {cx - s * 0.1, cy + s * 0.75}, {cx - s * 0.35, cy + s * 0.75}, {cx - s * 0.3, cy + s * 0.2},
                   {cx - s * 0.6, cy + s * 0.2}});
      break;
  }
}

// The frame index splits into symbol and tier: f = 21 gives kind 5 (shield) and tier 2, with three
// pips.
void Badge(cairo_t* cr, int f) {
  int kind = f % 8, tier = f / 8;
  // Each tier steps the metal's hue by 0.125 from 0.02. Tier 7 drops saturation to 0.05, so the
  // top tier reads nearly colourless whatever its hue.
  Rgb metal = Hsv(0.02 + tier * 0.125, tier == 7 ? 0.05 : 0.75, 0.95);
  Rgb ribbon = Hsv(0.6 + kind * 0.11, 0.7, 0.85);
  // Ribbon tails.
  Polygon(cr, {{20, 2}, {30, 2}, {34, 28}, {24, 30}});
  Polygon(cr, {{44, 2}, {34, 2}, {30, 28}, {40, 30}});
  FillOutlined(cr, ribbon, kDark, 1.0);
  // Medal with a scalloped rim.
  Star(cr, 32, 38, 16, 24, 21.5, 0);
  cairo_pattern_t* rim = cairo_pattern_create_linear(12, 16, 52, 60);
  AddStop(rim, 0, Mix(metal, Hex(0xffffff), 0.5));
  AddStop(rim, 1, Scale(metal, 0.55));
  cairo_set_line_width(cr, 2);
  SetRgb(cr, kDark);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, rim);
  cairo_fill(cr);
  cairo_pattern_destroy(rim);
  cairo_arc(cr, 32, 38, 17, 0, 2 * kPi);
  cairo_pattern_t* face = cairo_pattern_create_radial(27, 32, 2, 32, 38, 18);
  AddStop(face, 0, Mix(metal, Hex(0xffffff), 0.3));
  AddStop(face, 1, Scale(metal, 0.7));
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
  BadgeSymbol(cr, kind, 32, 38, 10);
  // Even-odd lets the eye's pupil cut through. Winding is restored straight after, so the pips are
  // filled under the default rule.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  FillOutlined(cr, Hex(0xfffbf0), Scale(metal, 0.3), 1.0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Tier pips.
  for (int i = 0; i <= tier % 4; ++i) {
    cairo_arc(cr, 32 - (tier % 4) * 3 + i * 6, 58.5, 1.8, 0, 2 * kPi);
    FillOutlined(cr, Hex(0xffffff), kDark, 0.5);
  }
}

// ---- Menu decorations -------------------------------------------------------------------------------------------
void MenuFrame(cairo_t* cr, int f) {
  // Seeding from the frame index makes each frame's random choices the same on every run, whatever
  // order the frames are drawn in.
  Rng rng(500 + f);
  switch (f) {
    case 0: {  // a great moon with craters
      Glow(cr, 128, 128, 126, Hex(0xb8c8ff), 0.35);
      cairo_arc(cr, 128, 128, 92, 0, 2 * kPi);
      cairo_pattern_t* p = cairo_pattern_create_radial(100, 96, 10, 128, 128, 96);
      AddStop(p, 0, Hex(0xfbf8ea));
      AddStop(p, 1, Hex(0xa8acc0));
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      for (int i = 0; i < 14; ++i) {
        // Taking the square root of a uniform number spreads crater centres evenly over the disc's
        // area, out to radius 72. With crater radii up to 16, a crater reaches at most 88 units
        // from the centre, which stays inside the moon's radius of 92.
        double a = rng.Range(0, 2 * kPi), r = std::sqrt(rng.Uniform()) * 72, cr0 = rng.Range(5, 16);
        cairo_arc(cr, 128 + std::cos(a) * r, 128 + std::sin(a) * r, cr0, 0, 2 * kPi);
        SetRgb(cr, Hex(0x8a8ea8), 0.35);
        cairo_fill(cr);
      }
      break;
    }
    case 1: {  // mountains with a castle: the fell
      Polygon(cr, {{0, 256}, {0, 170}, {40, 120}, {70, 150}, {120, 70}, {160, 130}, {200, 96}, {256, 160},
                   {256, 256}});
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 70, 0, 256);
      AddStop(p, 0, Hex(0x4a4a6a));
      AddStop(p, 1, Hex(0x141428));
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      Polygon(cr, {{120, 70}, {108, 88}, {118, 86}, {124, 96}, {132, 84}, {140, 92}});
      SetRgb(cr, Hex(0xe8ecf8));
      cairo_fill(cr);
      // Three towers stand at x = 150, 168 and 186, and the middle one is 22 taller. Each
      // rectangle runs 10 units below y = 150 into the slope so there is no gap at the base. The
      // bodies and pointed roofs collect into one path for the single fill that follows.
      for (int i = 0; i < 3; ++i) {
        double x = 150 + i * 18, h = 40 + (i == 1) * 22;
        cairo_rectangle(cr, x, 150 - h, 14, h + 10);
        Polygon(cr, {{x - 2, 150 - h}, {x + 7, 150 - h - 14}, {x + 16, 150 - h}});
      }
      SetRgb(cr, Hex(0x1a1a2e));
      cairo_fill(cr);
      for (int i = 0; i < 3; ++i) {
        // Lit windows sit 4 units into each tower. The middle tower's window is raised 20 to match
        // its height.
        cairo_rectangle(cr, 154 + i * 18, 120 - (i == 1) * 20, 5, 7);
      }
      SetRgb(cr, Hex(0xffc040));
      cairo_fill(cr);
      break;
    }
    case 2: {  // an ornamental corner of flame curls
      for (int k = 0; k < 5; ++k) {
        // Each curl is smaller than the last: s goes from 1.0 down to 0.36, stroke width from 7
        // down to 3, and colour from gold at k = 0 to red at k = 4.
        double s = 1.0 - k * 0.16;
        cairo_move_to(cr, 8, 248);
        cairo_curve_to(cr, 8, 120 * s + 20, 60 * s, 20 + k * 12, 248 * s, 8 + k * 10);
        StrokeOutlined(cr, 7 - k, 1.5, Mix(Hex(0xffd040), Hex(0xd02010), k / 4.0), Hex(0x2a0600));
      }
      for (int i = 0; i < 6; ++i) {
        // The sparks fall away along the curls: y is 160 for i = 0 and about 67.7 for i = 5.
        double x = 30 + i * 36, y = 40 + 180.0 / (i + 1.5);
        Star(cr, x, y, 4, 7, 2, 0.2 * i);
        FillOutlined(cr, Hex(0xfff0b0), Hex(0x6a2000), 0.8);
      }
      break;
    }
    default: {  // a banner ribbon
      Polygon(cr, {{10, 100}, {40, 100}, {30, 120}, {40, 140}, {10, 140}});
      Polygon(cr, {{246, 100}, {216, 100}, {226, 120}, {216, 140}, {246, 140}});
      FillOutlined(cr, Hex(0x9a1a20), kDark, 1.5);
      RoundedRect(cr, 30, 92, 196, 40, 6);
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 92, 0, 132);
      AddStop(p, 0, Hex(0xf04a30));
      AddStop(p, 1, Hex(0xa01a18));
      cairo_set_line_width(cr, 3);
      SetRgb(cr, kDark);
      cairo_stroke_preserve(cr);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      cairo_move_to(cr, 40, 98);
      cairo_line_to(cr, 216, 98);
      cairo_move_to(cr, 40, 126);
      cairo_line_to(cr, 216, 126);
      cairo_set_line_width(cr, 1.5);
      SetRgb(cr, Hex(0xffc24a));
      cairo_stroke(cr);
      break;
    }
  }
}

// The frame index picks colour (f % 4) and shape (f / 4) for the 8x8 particle frames. From f / 4 =
// 3 on, the frames are smoke that ignores kCol and blends from light to dark grey by (f % 4) / 3.
void Particle(cairo_t* cr, int f) {
  static const uint32_t kCol[4] = {0xffffff, 0xfff070, 0xff9a30, 0xff3a18};
  Rgb c = Hex(kCol[f % 4]);
  switch (f / 4) {
    case 0: Glow(cr, 4, 4, 4, c, 1.0); break;
    case 1:
      Star(cr, 4, 4, 4, 3.8, 1.0, 0.4 * f);
      SetRgb(cr, c);
      cairo_fill(cr);
      break;
    case 2:
      cairo_rectangle(cr, 2, 2, 4, 4);
      SetRgb(cr, c);
      cairo_fill(cr);
      Glow(cr, 4, 4, 4, c, 0.5);
      break;
    default: {
      Rgb g = Mix(Hex(0xd0d0d8), Hex(0x505058), (f % 4) / 3.0);
      cairo_arc(cr, 4, 4, 3.3, 0, 2 * kPi);
      SetRgb(cr, g, 0.85);
      cairo_fill(cr);
    }
  }
}

}  // namespace

void WriteMenu(const std::string& dataDir) { WriteSheet(dataDir, {"menu", 256, 256, 4, 2}, MenuFrame); }
void WriteParts(const std::string& dataDir) { WriteSheet(dataDir, {"parts", 8, 8, 16, 4}, Particle); }
void WriteBadges(const std::string& dataDir) { WriteSheet(dataDir, {"BadgesA", 64, 64, 64, 8}, Badge); }

// The game's view at 640x480 (times `scale`): sky, skyline blocks, the ground strips, the dragon centred at
// (150, 240), the plane at (500, 128), the title logo with its ribbon, as the menu shows them.
void WriteMockScene(const std::string& path, int scale) {
  // The context is scaled so every coordinate below is in 640x480 game units. main draws the same
  // scene at scale 3 for the "-hd2" file.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640 * scale, 480 * scale);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, scale, scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgb(cr, 0, 0, 80 / 255.0);
  cairo_paint(cr);
  Rng rng(1234);
  // Seven depth bands of four blocks each. Later bands are placed 12 units lower per step of d and
  // painted over earlier ones. Widths and heights are multiples of 16, and each colour channel is
  // 10 times an integer in [d-2, d+4] over 255, so d = 8 gives channels from 60/255 to 120/255.
  for (int d = 2; d <= 8; ++d) {
    for (int k = 0; k < 4; ++k) {
      double x = rng.Range(-100, 700), h = 16 * int(rng.Range(6, 17)), w = 16 * int(rng.Range(4, 9));
      auto ch = [&]() { return 10 * int(rng.Range(d - 2, d + 4.99)) / 255.0; };
      double r = ch(), g = ch(), b = ch();
      cairo_set_source_rgb(cr, r, g, b);
      cairo_rectangle(cr, x, 240 + 16 - h + 12 * d, w, h);
      cairo_fill(cr);
    }
  }
  // The ground strips reach from x = -2 to 642 so no edge of the view is left uncovered. They are
  // a grey band, a darker band, then black to the bottom.
  cairo_set_source_rgb(cr, 120 / 255.0, 120 / 255.0, 120 / 255.0);
  cairo_rectangle(cr, -2, 352, 644, 64);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 80 / 255.0, 80 / 255.0, 80 / 255.0);
  cairo_rectangle(cr, -2, 416, 644, 8);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, -2, 425, 644, 55);
  cairo_fill(cr);
  // Translates and then scales inside save/restore, so each frame drawer works in its own frame
  // units and its transform does not carry into the next call. The dragon's 256-unit frame is
  // shifted by 128 so that its centre lands on (150, 240).
  auto at = [&](double x, double y, double size, std::function<void()> draw) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size, size);
    draw();
    cairo_restore(cr);
  };
  at(150 - 128, 240 - 128, 1, [&] { DrawDragonFrame(cr, 2); });
  at(500 - 32, 128 - 32, 1, [&] { DrawPlaneFrame(cr, 1); });
  at(256 - 128, 336 - 64, 1, [&] { DrawLogo(cr); });
  // The ribbon is drawn into a group and painted at 75% opacity as one layer, so overlapping parts
  // of the ribbon do not stack their transparency.
  cairo_push_group(cr);
  at(256 - 48, 336 - 48, 1.5, [&] { DrawRibbon(cr); });
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.75);
  // Fire particles leaving the mouth, as squares like the game draws them.
  for (int i = 0; i < 5; ++i) {
    cairo_set_source_rgba(cr, 1, 0.4 + 0.1 * i, 0.1, 0.9);
    cairo_rectangle(cr, 198 + i * 40 - 4, 188 + i * 6 - 4, 8, 8);
    cairo_fill(cr);
  }
  // The context is released before the PNG is written. The surface stays alive until after
  // WritePng has used it.
  cairo_destroy(cr);
  WritePng(s, path);
  cairo_surface_destroy(s);
}

}  // namespace assetgen
