// Desktop icons: icons/skarnfell-48.png, -128.png and -256.png, the dragon's head breathing fire on a night tile.
// The two large sizes reuse the game's own dragon frame; at 48 pixels its fine lines would blur into mush, so the
// small icon is a bold silhouette of the same head with a thicker outline and no teeth, horns or scales.
#include <cmath>

#include "art.h"
#include "geom.h"

namespace assetgen {
namespace {

constexpr double kUnits = 256;  // icons are drawn in a 256-unit square and scaled to their pixel size
const Rgb kInk = Hex(0x1c0508);

void Tile(cairo_t* cr, bool small) {
  double inset = small ? 6 : 10, radius = small ? 40 : 46;
  RoundedRect(cr, inset, inset, kUnits - 2 * inset, kUnits - 2 * inset, radius);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, inset, 0, kUnits - inset);
  AddStop(sky, 0, Hex(0x101048));
  AddStop(sky, 0.6, Hex(0x2a1458));
  AddStop(sky, 1, Hex(0x6a1a30));
  cairo_set_source(cr, sky);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sky);
  cairo_set_line_width(cr, small ? 14 : 8);
  SetRgb(cr, Hex(0x0a0414));
  cairo_stroke(cr);
}

// Fire rolling out of the mouth toward the lower right, in three nested tongues.
void Breath(cairo_t* cr, P mouth, double k) {
  static const struct { uint32_t colour; double size; } kTongues[] = {
      {0xe0301a, 1.0}, {0xff9a20, 0.72}, {0xfff0a0, 0.42}};
  for (const auto& t : kTongues) {
    double s = t.size * k;
    std::vector<P> pts = {mouth + P{-4, -8} * s,  mouth + P{40, -14} * s, mouth + P{92, 12} * s,
                          mouth + P{110, 64} * s, mouth + P{70, 92} * s,  mouth + P{34, 60} * s,
                          mouth + P{4, 18} * s};
    SmoothPath(cr, pts, true);
    SetRgb(cr, Hex(t.colour));
    cairo_fill(cr);
  }
}

void Outline(cairo_t* cr, const std::vector<P>& pts) {
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  cairo_close_path(cr);
}

// The 48-pixel head: the in-game head's shape (long snout pointing down to the right, jaw open, a swept horn, the
// cream throat) in flat fills and a heavy outline.
void SmallHead(cairo_t* cr) {
  const std::vector<P> head = {{8, 256},    {30, 168},  {58, 104},  {92, 64},   {126, 54},  {162, 84},
                               {210, 122},  {204, 136}, {150, 126}, {196, 164}, {186, 176}, {132, 166},
                               {112, 184},  {104, 256}};
  // Spikes down the back of the neck, behind the head.
  for (int i = 0; i < 3; ++i) {
    P base = Lerp(P{70, 86}, P{30, 200}, i / 2.0), back{-26, 4};
    Outline(cr, {base + P{6, -10}, base + back, base + P{2, 16}});
    FillOutlined(cr, Hex(0x7a1420), kInk, 5);
  }
  Outline(cr, head);
  cairo_set_line_width(cr, 14);
  SetRgb(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* scales = cairo_pattern_create_linear(20, 240, 170, 60);
  AddStop(scales, 0, Hex(0x8a1a22));
  AddStop(scales, 1, Hex(0xf0603a));
  cairo_set_source(cr, scales);
  cairo_fill(cr);
  cairo_pattern_destroy(scales);
  // The cream throat, clipped to the head.
  cairo_save(cr);
  Outline(cr, head);
  cairo_clip(cr);
  Outline(cr, {{128, 160}, {100, 190}, {80, 256}, {112, 256}, {122, 190}, {150, 170}});
  SetRgb(cr, Hex(0xffd27a));
  cairo_fill(cr);
  cairo_restore(cr);
  // Horn sweeping back from the brow.
  cairo_move_to(cr, 104, 58);
  cairo_curve_to(cr, 84, 30, 56, 18, 24, 20);
  cairo_curve_to(cr, 50, 36, 66, 58, 74, 78);
  cairo_close_path(cr);
  FillOutlined(cr, Hex(0xf2e2b8), kInk, 6);
  cairo_arc(cr, 124, 86, 14, 0, 2 * kPi);
  FillOutlined(cr, Hex(0xffe040), kInk, 5);
  cairo_move_to(cr, 126, 76);
  cairo_line_to(cr, 126, 96);
  cairo_set_line_width(cr, 6);
  SetRgb(cr, kInk);
  cairo_stroke(cr);
}

void DrawAppIcon(cairo_t* cr, bool small) {
  Tile(cr, small);
  cairo_save(cr);
  RoundedRect(cr, small ? 6 : 10, small ? 6 : 10, kUnits - (small ? 12 : 20), kUnits - (small ? 12 : 20),
              small ? 40 : 46);
  cairo_clip(cr);
  Glow(cr, 200, 200, 150, Hex(0xff6a20), 0.45);
  if (small) {
    Breath(cr, {178, 146}, 0.9);
    SmallHead(cr);
  } else {
    // The in-game dragon with its jaw open, enlarged so the head fills the tile: eye near (112, 78), mouth lower right.
    const double k = 1.9;
    cairo_save(cr);
    cairo_translate(cr, 112 - k * 152, 78 - k * 22);
    cairo_scale(cr, k, k);
    DrawDragonFrame(cr, 2);
    cairo_restore(cr);
    Breath(cr, {112 + k * 24 - 4, 78 + k * 54 - 6}, 0.8);
  }
  cairo_restore(cr);
  // Re-stroke the rim so the dragon's neck and the fire end cleanly at the tile's edge.
  double inset = small ? 6 : 10;
  RoundedRect(cr, inset, inset, kUnits - 2 * inset, kUnits - 2 * inset, small ? 40 : 46);
  cairo_set_line_width(cr, small ? 14 : 8);
  SetRgb(cr, Hex(0x0a0414));
  cairo_stroke(cr);
}

}  // namespace

void WriteAppIcons(const std::string& dataDir) {
  for (int size : {48, 128, 256}) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, size / kUnits, size / kUnits);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    DrawAppIcon(cr, size < 64);
    cairo_destroy(cr);
    WritePng(s, dataDir + "/icons/skarnfell-" + std::to_string(size) + ".png");
    cairo_surface_destroy(s);
  }
}

}  // namespace assetgen
