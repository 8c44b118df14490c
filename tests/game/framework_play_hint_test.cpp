// The how-to-play line: shown on the title menu and in the first seconds of a round until the player scores once,
// remembered in the settings folder, with the pad's buttons when a pad is present, and always inside a free part of
// the visible screen.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "framework/modes.h"
#include "framework/play_hint.h"
#include "tests/game/game_round_fixture.h"

namespace {
using namespace gametest;

constexpr int kFont = 90;

class PlayHint : public RoundFixture {
protected:
    std::string Folder() { return device->settingsFolder; }

    // The glyphs of the line recorded in the last update (it alone is drawn in this colour).
    std::vector<Entry> HintGlyphs() {
        std::vector<Entry> glyphs;
        for (const Entry& e : EntriesOfKind(*game, kFont)) {
            if (e.red == 255 && e.green == 255 && e.blue == 220) glyphs.push_back(e);
        }
        return glyphs;
    }

    static size_t Ink(const String& line) {
        size_t n = 0;
        for (char16_t c : line) n += c != u' ';
        return n;
    }

    void SettleMenu() {
        FinishLoading();
        Step(40);
    }

    // Every glyph lies wholly inside the box (virtual units).
    void ExpectInside(float left, float right, float top, float bottom) {
        const std::vector<Entry> glyphs = HintGlyphs();
        ASSERT_FALSE(glyphs.empty());
        for (const Entry& e : glyphs) {
            const float halfW = 3.5f * e.w, halfH = 5 * e.h;
            EXPECT_GE(e.x - halfW, left - 0.01f);
            EXPECT_LE(e.x + halfW, right + 0.01f);
            EXPECT_GE(e.y - halfH, top - 0.01f);
            EXPECT_LE(e.y + halfH, bottom + 0.01f);
        }
    }
};

TEST_F(PlayHint, ShownOnTheMenuAndEarlyInRoundsUntilThePlayerScores) {
    SettleMenu();
    EXPECT_EQ(HintGlyphs().size(), Ink(hint::Line(false))) << "the title menu";

    StartRound();
    Step();
    EXPECT_EQ(HintGlyphs().size(), Ink(hint::Line(false))) << "the first update of a round";
    Step(178);
    ASSERT_EQ(game->roundClock, 179);
    EXPECT_FALSE(HintGlyphs().empty()) << "still fading out with the eye line";
    Step(2);
    EXPECT_TRUE(HintGlyphs().empty()) << "gone with the eye line after 180 updates";

    // A round without a point keeps it for the next one.
    game->mode = kEnterRound;
    Step(2);
    EXPECT_FALSE(HintGlyphs().empty());
    EXPECT_FALSE(std::filesystem::exists(hint::MarkFile(Folder())));

    game->score = 1;
    Step();
    EXPECT_EQ(game->hintRetired, 1);
    EXPECT_TRUE(std::filesystem::exists(hint::MarkFile(Folder())));
    game->mode = kEnterRound;
    Step(2);
    EXPECT_TRUE(HintGlyphs().empty()) << "retired at once";

    // The next run reads the mark.
    game->hintRetired = 0;
    game->LoadHint();
    EXPECT_EQ(game->hintRetired, 1);
}

TEST_F(PlayHint, APadGetsItsOwnLine) {
    SettleMenu();
    input().padPresent = true;
    Step();
    EXPECT_EQ(HintGlyphs().size(), Ink(hint::Line(true)));
    EXPECT_NE(Ink(hint::Line(true)), Ink(hint::Line(false)));
}

TEST_F(PlayHint, TheMarkNeverGoesThroughALinkOrOverAFile) {
    const std::string folder = Folder();
    std::filesystem::create_directories(folder);
    const std::string target = folder + "/../elsewhere";
    { std::ofstream(target) << "kept"; }
    std::filesystem::create_symlink(target, hint::MarkFile(folder));
    EXPECT_TRUE(hint::Retired(folder)) << "whatever stands there counts as the mark";
    hint::Retire(folder);
    std::ifstream in(target);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "kept");

    // A settings folder that cannot be made: no mark, no crash, the line stays.
    const std::string blocked = folder + "/../blocked";
    { std::ofstream(blocked) << "a file"; }
    hint::Retire(blocked + "/skarnfell");
    EXPECT_FALSE(hint::Retired(blocked + "/skarnfell"));
    EXPECT_FALSE(hint::Retired(""));
}

TEST_F(PlayHint, DrawnInAFreePartOfTheScreenAtEveryShape) {
    const struct {
        int w, h;
    } shapes[] = {{640, 480}, {1280, 720}, {480, 640}, {300, 900}, {1900, 300}, {2560, 1080}};
    FinishLoading();
    for (const auto& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Resize(s.w, s.h);
        game->mode = 1;
        Update();
        FinishLoading();
        Step(40);
        // Below the logo, left of the score panel.
        ExpectInside(0, jscrw - 140, 0.7f * jscrh + 64, jscrh);
        game->mode = kEnterRound;
        Step(2);
        // Below the ground line.
        ExpectInside(0, jscrw, jscrh * 0.5f + 128, jscrh);
    }
    Resize(640, 480);
}

}  // namespace
