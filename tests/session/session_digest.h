#pragma once
// The per-update digest of a session: what a player would see change and everything that pins the random draws
// (the generator's seed, the music's place in its tune, the shots and the skyline), one text row per update.
#include <string>
#include <vector>

class MyApp;

namespace session {

// The names of a row's fields, in order, as the digest file's header line.
extern const char* const kDigestHeader;

// One row for the game's state after an update.
std::string DigestRow(const MyApp& game);

// The rows of a digest file (comment lines and the header skipped).
std::vector<std::string> ReadDigest(const std::string& path);
// Writes the rows under the given comment lines and the header.
bool WriteDigest(const std::string& path, const std::vector<std::string>& comments,
                 const std::vector<std::string>& rows);

// Empty when both are the same; otherwise the first update that differs and each of its fields that differs
// ("update 412: seed 3067928073, expected 12345; row 17, expected 16"), or the difference in length.
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

}  // namespace session
