// common/PlovoLogo: the maker's emblem, "Tovrin" (the name the credits give), one 256x256 frame.
// The title draws this frame at half size centred 70 units left of the right edge and 40 above the bottom, under the
// "Last" score list, and the loading picture draws it at full size. So everything sits in one wide, low band
// (kTop to kBottom): at half size that band starts below the list's last line and ends above the screen's bottom
// edge on every window shape. The title shows it through the "-hd" file at a quarter of its pixels, sampled without
// filtering, so every line is bold and every outline at least 3.5 units wide.
#include <cmath>

#include "art.h"
#include "geom.h"

namespace assetgen {
namespace {

constexpr double kTop = 112, kBottom = 200;  // the band the emblem keeps to, in frame units
const Rgb kInk = Hex(0x0e0f22);
const Rgb kGold = Hex(0xffc24a);
const Rgb kCream = Hex(0xfff6e6);

// The mark: a teal roundel with a gold rim and a white T with a spark at its shoulder.
void Roundel(cairo_t* cr, P c, double r) {
  cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
  SetRgb(cr, kInk);
  cairo_fill(cr);
  cairo_arc(cr, c.x, c.y, r - 4, 0, 2 * kPi);
  cairo_pattern_t* rim = cairo_pattern_create_linear(c.x - r, c.y - r, c.x + r, c.y + r);
  AddStop(rim, 0, Hex(0xffe69a));
  AddStop(rim, 1, Hex(0xd08a1a));
  cairo_set_source(cr, rim);
  cairo_fill(cr);
  cairo_pattern_destroy(rim);
  cairo_arc(cr, c.x, c.y, r - 10, 0, 2 * kPi);
  SetRgb(cr, kInk);
  cairo_fill(cr);
  cairo_arc(cr, c.x, c.y, r - 13.5, 0, 2 * kPi);
  cairo_pattern_t* disc = cairo_pattern_create_radial(c.x - 8, c.y - 10, 2, c.x, c.y, r - 12);
  AddStop(disc, 0, Hex(0x3aa8b8));
  AddStop(disc, 1, Hex(0x124a60));
  cairo_set_source(cr, disc);
  cairo_fill(cr);
  cairo_pattern_destroy(disc);
  const double ux = 6.0, uy = 5.6;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  LetterPath(cr, 'T', c.x - 2 * ux, c.y - 3 * uy + 1, ux, uy, 0);
  StrokeOutlined(cr, 8, 3.5, kCream, kInk);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Star(cr, c.x + 15, c.y - 13, 4, 9, 3, 0);
  FillOutlined(cr, kGold, kInk, 2);
}

// "TOVRIN" in our stroke lettering, cream with a heavy ink outline, over a gold rule with pointed ends.
void Wordmark(cairo_t* cr, double x0, double x1) {
  const double ux = 4.3, uy = 7.0, gap = 6.4;
  double w = WordWidth("TOVRIN", ux, gap), x = (x0 + x1 - w) / 2, y = 128;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  WordPath(cr, "TOVRIN", x, y, ux, uy, gap, 0);
  StrokeOutlined(cr, 7.5, 4, kCream, kInk);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double ry = kBottom - 12;
  cairo_move_to(cr, x0, ry);
  cairo_line_to(cr, x0 + 10, ry - 5);
  cairo_line_to(cr, x1 - 10, ry - 5);
  cairo_line_to(cr, x1, ry);
  cairo_line_to(cr, x1 - 10, ry + 5);
  cairo_line_to(cr, x0 + 10, ry + 5);
  cairo_close_path(cr);
  FillOutlined(cr, kGold, kInk, 3.5);
}

void DrawMakerEmblem(cairo_t* cr) {
  const double r = (kBottom - kTop) / 2;
  Roundel(cr, {10 + r, (kTop + kBottom) / 2}, r);
  Wordmark(cr, 10 + 2 * r + 12, 244);
}

}  // namespace

void WriteStudioLogo(const std::string& dataDir) {
  WriteSheet(dataDir, {"common/PlovoLogo", 256, 256, 1, 1}, [](cairo_t* cr, int) { DrawMakerEmblem(cr); });
}

}  // namespace assetgen
