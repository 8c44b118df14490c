// common/PlovoLogo: the maker's emblem, "Tovrin" (the name the credits give), one 256x256 frame.
// The title draws this frame at half size centred 70 units left of the right edge and 40 above the bottom, under the
// "Last" score list, and the loading picture draws it at full size inside the ring of spinner dots. So everything
// sits below kTop (at half size that starts below the list's last line) and within 52 units of the spinner's centre
// (5 to 10 units below the frame's centre), inside the smallest ring any window from 21:9 to 3:4 draws (its dots
// come within 59.5 units at 21:9). There is no room for the name beside the mark: the credits give it. The title shows it through the "-hd" file at a quarter of its pixels, sampled without filtering, so
// every line is bold and every outline at least 3.5 units wide.
#include <cmath>

#include "art.h"
#include "geom.h"

namespace assetgen {
namespace {

constexpr double kTop = 112;  // in frame units
const Rgb kInk = Hex(0x0e0f22);
const Rgb kGold = Hex(0xffc24a);
const Rgb kCream = Hex(0xfff6e6);

// The mark: a teal roundel with a gold rim and a white T with a spark at its shoulder, drawn at radius 44 and
// scaled to r.
void Roundel(cairo_t* cr, P c, double r) {
  const double k = r / 44;
  cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
  SetRgb(cr, kInk);
  cairo_fill(cr);
  cairo_arc(cr, c.x, c.y, r - 4 * k, 0, 2 * kPi);
  cairo_pattern_t* rim = cairo_pattern_create_linear(c.x - r, c.y - r, c.x + r, c.y + r);
  AddStop(rim, 0, Hex(0xffe69a));
  AddStop(rim, 1, Hex(0xd08a1a));
  cairo_set_source(cr, rim);
  cairo_fill(cr);
  cairo_pattern_destroy(rim);
  cairo_arc(cr, c.x, c.y, r - 10 * k, 0, 2 * kPi);
  SetRgb(cr, kInk);
  cairo_fill(cr);
  cairo_arc(cr, c.x, c.y, r - 13.5 * k, 0, 2 * kPi);
  cairo_pattern_t* disc = cairo_pattern_create_radial(c.x - 8 * k, c.y - 10 * k, 2, c.x, c.y, r - 12 * k);
  AddStop(disc, 0, Hex(0x3aa8b8));
  AddStop(disc, 1, Hex(0x124a60));
  cairo_set_source(cr, disc);
  cairo_fill(cr);
  cairo_pattern_destroy(disc);
  const double ux = 6.0 * k, uy = 5.6 * k;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  LetterPath(cr, 'T', c.x - 2 * ux, c.y - 3 * uy + k, ux, uy, 0);
  StrokeOutlined(cr, 8 * k, 3.5, kCream, kInk);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Star(cr, c.x + 15 * k, c.y - 13 * k, 4 * k, 9 * k, 3, 0);
  FillOutlined(cr, kGold, kInk, 2);
}

void Rule(cairo_t* cr, double x0, double x1, double ry) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, ry);
  cairo_line_to(cr, x0 + 8, ry - 4);
  cairo_line_to(cr, x1 - 8, ry - 4);
  cairo_line_to(cr, x1, ry);
  cairo_line_to(cr, x1 - 8, ry + 4);
  cairo_line_to(cr, x0 + 8, ry + 4);
  cairo_close_path(cr);
  FillOutlined(cr, kGold, kInk, 3.5);
}

// The roundel on a gold rule: one compact badge around the spinner's centre.
void DrawMakerEmblem(cairo_t* cr) {
  const double r = 33, cy = kTop + 2 + r;
  Rule(cr, 128 - 44, 128 + 44, cy + 5);
  Roundel(cr, {128, cy}, r);
}

}  // namespace

void WriteStudioLogo(const std::string& dataDir) {
  WriteSheet(dataDir, {"common/PlovoLogo", 256, 256, 1, 1}, [](cairo_t* cr, int) { DrawMakerEmblem(cr); });
}

}  // namespace assetgen
