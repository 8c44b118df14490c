#include "tests/session/session_digest.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/random.h"
#include "framework/my_app.h"

namespace session {

const char* const kDigestHeader = "mode score planeX planeY shots skyline seed row bar section";

namespace {
// FNV-1a over the floats' bit patterns: any change of any float of the array changes it.
template <typename Floats>
std::uint32_t HashFloats(const Floats& values) {
    std::uint32_t h = 2166136261u;
    for (float v : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 16777619u;
        }
    }
    return h;
}

std::vector<std::string> Split(const std::string& row) {
    std::vector<std::string> out;
    std::istringstream in(row);
    for (std::string field; in >> field;) out.push_back(field);
    return out;
}
}  // namespace

std::string DigestRow(const MyApp& game) {
    const NuvPlayer& music = *game.musicPlayer;
    char row[200];
    std::snprintf(row, sizeof row, "%d %d %.9g %.9g %08x %08x %u %d %d %d", game.mode, game.score, game.planeX,
                  game.planeY, HashFloats(game.shots), HashFloats(game.skyline), rng::Seed, music.row,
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
        rows.push_back(space == std::string::npos ? "" : line.substr(space + 1));
    }
    return rows;
}

bool WriteDigest(const std::string& path, const std::vector<std::string>& comments,
                 const std::vector<std::string>& rows) {
    std::ofstream out(path);
    for (const std::string& c : comments) out << "# " << c << "\n";
    out << "update " << kDigestHeader << "\n";
    for (std::size_t i = 0; i < rows.size(); ++i) out << i + 1 << " " << rows[i] << "\n";
    return static_cast<bool>(out);
}

std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    const std::vector<std::string> names = Split(kDigestHeader);
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        const std::vector<std::string> want = Split(expected[i]), got = Split(actual[i]);
        std::string report = "update " + std::to_string(i + 1) + ":";
        for (std::size_t f = 0; f < names.size(); ++f) {
            const std::string w = f < want.size() ? want[f] : "?", g = f < got.size() ? got[f] : "?";
            if (w != g) report += " " + names[f] + " " + g + ", expected " + w + ";";
        }
        return report;
    }
    if (expected.size() != actual.size()) {
        return "the session has " + std::to_string(actual.size()) + " updates, expected " +
               std::to_string(expected.size());
    }
    return "";
}

}  // namespace session
