/*
 * Builds, stores and compares the per-update digest rows. DigestRow formats the game's ten state
 * columns. WriteDigest numbers the rows from 1 under the comment lines and the header, and
 * ReadDigest drops exactly those additions again. FirstDifference splits rows into
 * whitespace-separated fields named by kDigestHeader and reports the first update that differs.
 * For that update it shows the sound and notes lists aligned side by side, and the replayed
 * display list when the screen hash changed.
 */
#include "tests/session/session_digest.h"

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/random.h"
#include "framework/my_app.h"
#include "tests/session/session_listener.h"

namespace session {

// FirstDifference names fields only by their position here, so the order must match the row: the
// ten DigestRow columns, then the five listener columns (screen, view, drawn, sound, notes).
const char* const kDigestHeader =
    "mode score planeX planeY shots skyline seed row bar section screen view drawn sound notes";

namespace {
// Runs of spaces collapse, so an empty row yields no fields, and no field may contain a space.
std::vector<std::string> Split(const std::string& row) {
    std::vector<std::string> out;
    std::istringstream in(row);
    for (std::string field; in >> field;) out.push_back(field);
    return out;
}
}  // namespace

std::string DigestRow(const MyApp& game) {
    const NuvPlayer& music = *game.musicPlayer;
    // %.9g prints enough digits for a float to read back exactly, so any change in the plane's
    // position shows; snprintf cuts the row at 199 characters.
    char row[200];
    std::snprintf(row, sizeof row, "%d %d %.9g %.9g %08x %08x %u %d %d %d", game.mode, game.score, game.planeX,
                  game.planeY, HashFloats(game.shots.data(), game.shots.size()),
                  HashFloats(game.skyline.data(), game.skyline.size()), rng::Seed, music.row,
                  music.barsLeft, music.section);
    return row;
}

std::vector<std::string> ReadDigest(const std::string& path) {
    std::vector<std::string> rows;
    std::ifstream in(path);
    bool header = false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (!header) {
            header = true;
            continue;
        }
        // Each row starts with its update number, which is the row's place anyway.
        std::size_t space = line.find(' ');
        // A line without a space still adds a row, an empty one, so the rows after it keep their
        // places.
        rows.push_back(space == std::string::npos ? "" : line.substr(space + 1));
    }
    return rows;
}

bool WriteDigest(const std::string& path, const std::vector<std::string>& comments,
                 const std::vector<std::string>& rows) {
    std::ofstream out(path);
    for (const std::string& c : comments) out << "# " << c << "\n";
    out << "update " << kDigestHeader << "\n";
    // Numbered from 1, the same count FirstDifference reports as "update i+1".
    for (std::size_t i = 0; i < rows.size(); ++i) out << i + 1 << " " << rows[i] << "\n";
    // False if the file could not be opened or a write failed.
    return static_cast<bool>(out);
}

namespace {
// Must match the entry size the listener uses for its display list.
constexpr int kEntryFloats = 15;
constexpr std::size_t kSideWidth = 30;

std::vector<std::string> Items(const std::string& column) {
    std::vector<std::string> out;
    // "-" means nothing was heard and "?" means the field was missing; both read as an empty list.
    // Items are split on the commas SessionListener::Add puts between them.
    if (column == "-" || column == "?") return out;
    std::istringstream in(column);
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
    return out;
}

std::string Pad(const std::string& text) {
    // Text as wide as the column or wider still gets one space, so the '|' never touches it.
    return text.size() >= kSideWidth ? text + " " : text + std::string(kSideWidth - text.size(), ' ');
}

// The two lists of calls or notes side by side, lined up on what they share (a longest common subsequence), each
// line marked: ' ' the same, '*' changed, '+' only now, '-' only expected.
std::string SideBySide(const std::string& name, const std::string& now, const std::string& expected) {
    const std::vector<std::string> a = Items(now), b = Items(expected);
    // common[i][j] is the length of the longest common subsequence of a[i..] and b[j..], filled
    // from the ends; for a = {x, y}, b = {y}: common[1][0] = 1, then common[0][0] =
    // max(common[1][0], common[0][1]) = 1.
    std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::string out = "\n    " + Pad(name + " now") + "| expected";
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            out += "\n    " + Pad(a[i]) + "| " + b[j];
            ++i, ++j;
        } else if (i < a.size() && j < b.size() && common[i + 1][j + 1] == common[i][j]) {
            out += "\n  * " + Pad(a[i]) + "| " + b[j];
            ++i, ++j;
        } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
            out += "\n  + " + Pad(a[i]) + "|";
            ++i;
        } else {
            out += "\n  - " + Pad("") + "| " + b[j];
            ++j;
        }
    }
    return out;
}

std::string EntryLines(const std::vector<float>& entries) {
    std::string out = "\n  the display list replayed now (the digest keeps only its hash): kind x y rotation w h frame "
                      "alpha red green blue";
    char line[200];
    // Only whole entries are listed; indexes 8, 9, 13 and 14 of each entry are not printed.
    for (std::size_t e = 0; e + kEntryFloats <= entries.size(); e += kEntryFloats) {
        const float* f = &entries[e];
        std::snprintf(line, sizeof line, "\n    %3zu: %g %g %g %g %g %g %g %g %g %g %g", e / kEntryFloats, f[0], f[1],
                      f[2], f[3], f[4], f[5], f[6], f[7], f[10], f[11], f[12]);
        out += line;
    }
    return out;
}
}  // namespace

std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual,
                            const std::vector<float>* entries) {
    const std::vector<std::string> names = Split(kDigestHeader);
    // Rows are compared only as far as both lists go; a length difference is reported only when
    // every shared row matches.
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        const std::vector<std::string> want = Split(expected[i]), got = Split(actual[i]);
        std::string report = "update " + std::to_string(i + 1) + ":", details;
        for (std::size_t f = 0; f < names.size(); ++f) {
            // A short row gets "?" for its missing fields, which are then reported as plain values
            // rather than side by side.
            const std::string w = f < want.size() ? want[f] : "?", g = f < got.size() ? got[f] : "?";
            if (w == g) continue;
            const std::string& name = names[f];
            if ((name == "sound" || name == "notes") && w != "?" && g != "?") {
                report += " " + name + " differs;";
                details += SideBySide(name, g, w);
            } else {
                report += " " + name + " " + g + ", expected " + w + ";";
                // The caller supplies the entries, so they show only when given for this update.
                if (name == "screen" && entries) details += EntryLines(*entries);
            }
        }
        return report + details;
    }
    if (expected.size() != actual.size()) {
        return "the session has " + std::to_string(actual.size()) + " updates, expected " +
               std::to_string(expected.size());
    }
    return "";
}

}  // namespace session
