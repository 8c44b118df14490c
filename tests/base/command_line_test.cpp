/*
 * Checks the command-line parser and the help text against tables of cases. Each parser case
 * builds an argv headed by a program name, parses it, and compares the chosen action, the quiet
 * flag and the first unknown option. The help checks look for the player's folders and the key
 * names in the text, and for the current-folder wording when no folders are known.
 */
#include "base/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using app::CommandLine;

// The table sets out precedence: an unknown option outranks help, and help outranks version. Quiet
// is still recorded next to an unknown option, so "--quiet", "--fullscreen", "--help" gives
// kUnknownOption with quiet true and "--fullscreen" as the unknown.
TEST(CommandLine, OptionsAndTheirPrecedence) {
    const struct {
        std::vector<const char*> args;
        CommandLine::Action action;
        bool quiet;
        std::string unknown;
    } cases[] = {
        {{}, CommandLine::kPlay, false, ""},
        {{"--quiet"}, CommandLine::kPlay, true, ""},
        {{"-q"}, CommandLine::kPlay, true, ""},
        {{"--help"}, CommandLine::kHelp, false, ""},
        {{"--version", "-h"}, CommandLine::kHelp, false, ""},
        {{"--version"}, CommandLine::kVersion, false, ""},
        {{"some-file", "words"}, CommandLine::kPlay, false, ""},  // plain words are still ignored
        {{"--quiet", "--fullscreen", "--help"}, CommandLine::kUnknownOption, true, "--fullscreen"},
        {{"--help", "-x"}, CommandLine::kUnknownOption, false, "-x"},
        {{"-"}, CommandLine::kUnknownOption, false, "-"},
    };
    for (const auto& c : cases) {
        // The program name fills argv[0], so the parser sees only the case's arguments from
        // argv[1] on, as a real start passes them.
        std::vector<const char*> argv{"skarnfell"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        CommandLine line = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        // Failures are labelled with the first argument, or "(none)" for the empty case, where
        // reading args[0] would be out of range.
        std::string shown = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.quiet, c.quiet) << shown;
        EXPECT_EQ(line.unknownOption, c.unknown) << shown;
    }
}

TEST(CommandLine, HelpSaysWhereThePlayersFilesGo) {
    // Each folder gets its own distinct path, so finding each string in the help text proves that
    // the text names that folder.
    app::PlayerFolders folders{"/d/skarnfell", "/c/skarnfell", "/p/Skarnfell", ""};
    std::string help = app::HelpText(folders);
    for (const char* part : {"/d/skarnfell", "/p/Skarnfell", "/c/skarnfell", "Ctrl+Q", "F11", "F12", "Esc",
                             "--version", "mouse"})
        EXPECT_NE(help.find(part), std::string::npos) << part;

    // Without a home folder the scores and screenshots go to the current folder, and no window memory is kept.
    help = app::HelpText(app::PlayerFolders{});
    EXPECT_NE(help.find("saved in the current folder"), std::string::npos) << help;
    EXPECT_NE(help.find("Screenshots go to the current folder"), std::string::npos) << help;
    EXPECT_NE(help.find("not remembered"), std::string::npos) << help;
    // The text must not contain "remembered in", so it never names a place for window memory while
    // also saying it is not remembered.
    EXPECT_EQ(help.find("remembered in"), std::string::npos) << help;
}
}  // namespace
