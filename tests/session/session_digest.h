#pragma once
// The per-update digest of a session, one text row per update: the game's state that pins the random draws (the
// generator's seed, the music's place in its tune, the shots and the skyline), then what a player sees and hears:
// the hash of the display list replayed by the renders after the update, their view (window size, scale, fill) and
// the hash of every call they gave the render device, then every call made on the audio device and the sequencer's
// note events since the update before.
#include <string>
#include <vector>

class MyApp;

namespace session {

// The names of a row's fields, in order, as the digest file's header line.
extern const char* const kDigestHeader;

// The state columns of the row for the game after an update.
std::string DigestRow(const MyApp& game);

// The rows of a digest file (comment lines and the header skipped).
std::vector<std::string> ReadDigest(const std::string& path);
// Writes the rows under the given comment lines and the header.
bool WriteDigest(const std::string& path, const std::vector<std::string>& comments,
                 const std::vector<std::string>& rows);

// Empty when both are the same; otherwise the first update that differs and each of its fields that differs
// ("update 412: seed 3067928073, expected 12345; row 17, expected 16"), or the difference in length. The sound and
// notes of that update follow side by side when they differ, and, when the screen differs and the entries replayed
// at that update are given, those entries.
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual,
                            const std::vector<float>* entries = nullptr);

}  // namespace session
