/*
 * Keeps a how-to-play line on screen until the player first scores, and remembers that across runs
 * with a mark file in the settings folder. LoadHint reads the mark into hintRetired, and
 * RetireHint sets both the flag and the mark once. PlayHint picks the mouse or pad wording, fits
 * it to a box with hint::Fit and records a dark backing and the text.
 */
#include "framework/play_hint.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "framework/my_app.h"
#include "input/input_device.h"
#include "shell/main_loop.h"

namespace hint {

std::string MarkFile(const std::string& settingsFolder) {
    // No settings folder gives no mark path, and then callers neither read nor write a mark.
    return settingsFolder.empty() ? std::string() : settingsFolder + "/hint-retired";
}

bool Retired(const std::string& settingsFolder) {
    const std::string mark = MarkFile(settingsFolder);
    if (mark.empty()) return false;
    std::error_code ec;
    // Any entry at the path counts, a link included, because the link itself is examined and not
    // followed.
    return std::filesystem::symlink_status(mark, ec).type() != std::filesystem::file_type::not_found;
}

void Retire(const std::string& settingsFolder) {
    const std::string mark = MarkFile(settingsFolder);
    if (mark.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(settingsFolder, ec);
    // O_EXCL makes this fail when the mark already exists, and O_NOFOLLOW refuses a link in its
    // place; in either case nothing is written.
    int fd = open(mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return;
    static const char kText[] = "The how-to-play hint is retired: this player has scored.\n";
    ssize_t written = write(fd, kText, sizeof kText - 1);
    (void)written;
    close(fd);
}

const String& Line(bool padPresent) {
    static const String kMouse = u"Hold the mouse button (or Space) to fly and fire";
    static const String kPad = u"Stick to fly, hold A (or the right trigger) to fire";
    return padPresent ? kPad : kMouse;
}

namespace {
size_t Distance(size_t a, size_t b) { return a > b ? a - b : b - a; }

// Splits at the space nearest the middle.
String TwoLines(const String& line) {
    const size_t middle = line.size() / 2;
    size_t best = String::npos;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != u' ') continue;
        // Ties keep the earlier space, since only a strictly nearer one replaces it: in a
        // 9-character line with spaces at 3 and 5, the middle is 4 and the space at 3 wins.
        if (best == String::npos || Distance(i, middle) < Distance(best, middle)) best = i;
    }
    if (best == String::npos) return line;
    // The break is the two characters backslash and n, the marker that LongestLine counts as a
    // line end.
    return line.substr(0, best) + u"\\n" + line.substr(best + 1);
}

int LongestLine(const String& text) {
    int longest = 0, current = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
            current = 0;
            ++i;
            continue;
        }
        if (++current > longest) longest = current;
    }
    return longest;
}
}  // namespace

Layout Fit(const String& line, float boxWidth, float boxHeight, float advance, float lineHeight) {
    const String split = TwoLines(line);
    struct Try {
        const String* text;
        int lines;
        float size;
    };
    // The tries run in order, full size before shrinking and one line before two, and the first
    // that fits the box wins; for example, advance 8 and 50 characters at size 1.5 is 600 wide.
    const Try tries[] = {{&line, 1, 1.5f}, {&split, 2, 1.5f}, {&line, 1, 1}, {&split, 2, 1}};
    for (const Try& t : tries) {
        const float width = advance * LongestLine(*t.text) * t.size;
        const float height = lineHeight * t.lines * t.size;
        if (width <= boxWidth && height <= boxHeight) return {*t.text, t.size, width, height};
    }
    // Smaller than that: one or two lines shrunk to the box, whichever comes out larger.
    Layout best{line, 0, 0, 0};
    for (const Try& t : {tries[2], tries[3]}) {
        const float width = advance * LongestLine(*t.text), height = lineHeight * t.lines;
        // This is the size that just fits both ways: a 400-wide line of height 16 in a 300 by 100
        // box shrinks to 0.75.
        const float size = std::min(boxWidth / width, boxHeight / height);
        if (size > best.size) best = {*t.text, size, width * size, height * size};
    }
    return best;
}

}  // namespace hint

namespace {
constexpr float kBackingAlpha = 0.5f;
constexpr float kBackingPad = 2;
}  // namespace

void MyApp::LoadHint() {
    hintRetired = app::device && hint::Retired(app::device->settingsFolder) ? 1 : 0;
}

void MyApp::RetireHint() {
    if (hintRetired == 1) return;
    hintRetired = 1;
    // The flag is set even without an app device, so the hint stays hidden for the rest of this
    // run.
    if (app::device) hint::Retire(app::device->settingsFolder);
}

void MyApp::PlayHint(float left, float right, float top, float bottom, float alpha) {
    if (hintRetired == 1) return;
    const bool pad = input::device && input::device->padPresent;
    const float advance = static_cast<float>(imageMetrics[currentFont * 3]);
    const float lineHeight = static_cast<float>(imageMetrics[currentFont * 3 + 1]);
    // With no font metrics loaded yet there is nothing to measure, so nothing is drawn.
    if (advance <= 0 || lineHeight <= 0) return;
    const hint::Layout layout = hint::Fit(hint::Line(pad), right - left, bottom - top, advance, lineHeight);
    const float blockLeft = (left + right) * 0.5f - layout.width * 0.5f;
    const float blockTop = (top + bottom) * 0.5f - layout.height * 0.5f;
    ResetDraw();
    // A dark backing keeps the line readable over any part of the skyline.
    SetCol(0, 0, 0, kBackingAlpha * alpha);
    Rect(blockLeft - kBackingPad, blockTop - kBackingPad, layout.width + 2 * kBackingPad,
         layout.height + 2 * kBackingPad);
    SetCol(255, 255, 220, alpha);
    SetSize(layout.size);
    // Text aligns a whole text by its length, so the block is placed by its left edge; glyphs are drawn centred on
    // their place.
    const float half = 0.5f * layout.size;
    Text(blockLeft + advance * half, blockTop + lineHeight * half, layout.text, 0, 1);
    ResetDraw();
}
