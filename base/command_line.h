#pragma once
// The few command-line options: --help and --version answer at once, --quiet silences the log lines. Words that
// are not options are accepted and ignored, as they always were.
#include <string>

#include "base/player_folders.h"

namespace app {

struct CommandLine {
    enum Action { kPlay, kHelp, kVersion, kUnknownOption } action = kPlay;
    bool quiet = false;
    std::string unknownOption;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// Usage, controls, and where this player's saves and screenshots go.
std::string HelpText(const PlayerFolders& folders);

}  // namespace app
