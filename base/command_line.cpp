/*
 * Turns argv into one action plus the quiet flag, and builds the help text from the player's
 * folders. argv[0] is skipped and words not starting with a dash are ignored. Help wins over
 * version whatever their order, while an unknown option ends parsing at once and overrides both.
 */
#include "base/command_line.h"

#include <cstring>

namespace app {

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Empty words and words without a leading dash are passed over, so "skarnfell save1 -q" is
        // quiet play.
        if (arg[0] != '-') continue;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            line.action = CommandLine::kHelp;
        } else if (std::strcmp(arg, "--version") == 0) {
            // --version after --help leaves kHelp, and --help after --version replaces it, so both
            // orders give help.
            if (line.action != CommandLine::kHelp) line.action = CommandLine::kVersion;
        } else if (std::strcmp(arg, "--quiet") == 0 || std::strcmp(arg, "-q") == 0) {
            line.quiet = true;
        } else {
            // The first unknown option is the one reported; it wins over everything else.
            line.action = CommandLine::kUnknownOption;
            // Later words are not parsed: "--bogus -q" leaves quiet false.
            line.unknownOption = arg;
            return line;
        }
    }
    return line;
}

std::string HelpText(const PlayerFolders& folders) {
    // An empty folder is named as the current folder rather than printed as a blank.
    auto place = [](const std::string& folder) { return folder.empty() ? std::string("the current folder") : folder; };
    // The last line depends on whether a config folder was found; with none, the window's size and
    // place are said not to be remembered.
    return "Usage: skarnfell [--quiet]\n"
           "       skarnfell --help | --version\n"
           "\n"
           "A plane duels a dragon: shoot its eye, dodge its fire.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this text and exit\n"
           "  --version      show the version and exit\n"
           "  -q, --quiet    no log lines on standard output\n"
           "\n"
           "Controls:\n"
           "  hold the mouse button   steer the plane toward the pointer and fire\n"
           "  Esc                     pause (cursor keys and Enter work the pause panel)\n"
           "  F11 or Alt+Enter        fullscreen on and off\n"
           "  F12                     screenshot\n"
           "  Ctrl+Q                  quit\n"
           "\n"
           "Scores and settings are saved in " + place(folders.data) + "\n"
           "Screenshots go to " + place(folders.screenshots) + "\n"
           + (folders.config.empty() ? "The window's size and place are not remembered (no home folder)\n"
                                     : "The window's size and place are remembered in " + folders.config + "\n");
}

}  // namespace app
