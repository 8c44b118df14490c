// Two copies of the game playing at once from one state file: each save takes what the other saved meanwhile and
// adds this copy's own rounds, so no round is lost whichever order they load, play and close in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/state_file.h"
#include "framework/my_app.h"
#include "tests/game/app_fixture.h"

namespace {
using List = std::array<int, 10>;

// One step of one copy: load as a start does, record a round of the score, save as a close does, or (by neither
// copy) damage board 2's checksum in the file.
struct Step {
    char copy;  // 'A', 'B', or '-' for the file itself
    enum { kLoad, kRound, kClose, kDamage, kSoundMode } action;
    int value = 0;
};

std::vector<int> Fields(const String& state) {
    std::vector<int> out;
    for (const String& f : Split(state, u"|")) out.push_back(f.empty() ? 0 : std::stoi(ToNarrow(f)));
    return out;
}

void Play(MyApp& copy, const Step& step) {
    switch (step.action) {
        case Step::kLoad:
            copy.settings.fill(0);
            copy.settings[5] = 1;
            copy.scoreTables.fill(0);
            copy.Load();
            break;
        case Step::kRound:
            copy.scoreBoard = 2;
            copy.score = step.value;
            copy.RecordScore();
            break;
        case Step::kClose: copy.Save(); break;
        case Step::kSoundMode: copy.settings[5] = step.value; break;
        default: break;
    }
}

// Board 2's checksum field, one out.
void DamageBoard2() {
    std::vector<int> f = Fields(statefile::LoadStateFile());
    std::string text;
    f[76] += 1;
    for (int i = 0; i < 98; ++i) text += std::to_string(f[i]) + "|";
    std::ofstream(".marmostate", std::ios::binary | std::ios::trunc) << text;
}

List BoardList(const std::vector<int>& fields, int offset) {
    List out;
    for (int r = 0; r < 10; ++r) out[r] = fields[56 + 2 * r + offset];
    return out;
}

using TwoCopies = AppFixture;

TEST_F(TwoCopies, EveryRoundOfBothCopiesEndsInBothLists) {
    using S = Step;
    const struct {
        const char* what;
        List seedBest, seedRecent;  // the file before either copy starts (all zero: no file)
        std::vector<Step> steps;
        List best, recent;
        int soundMode;
    } cases[] = {
        {"both start, A records 29, B records 32, both close",
         {}, {},
         {{'A', S::kLoad}, {'B', S::kLoad}, {'A', S::kRound, 29}, {'B', S::kRound, 32}, {'B', S::kClose},
          {'A', S::kClose}},
         {32, 29}, {32, 29}, 1},
        {"rounds interleaved over a saved file; B changes the sound mode and closes first",
         {50, 40, 30, 20, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {{'A', S::kLoad}, {'B', S::kLoad}, {'A', S::kRound, 35}, {'B', S::kSoundMode, 3}, {'B', S::kRound, 60},
          {'A', S::kRound, 5}, {'B', S::kClose}, {'A', S::kClose}},
         {60, 50, 40, 35, 30, 20, 10, 5}, {5, 60, 35, 1, 2, 3, 4, 5, 6, 7}, 1},
        {"the same score in both copies is kept twice",
         {}, {},
         {{'A', S::kLoad}, {'B', S::kLoad}, {'B', S::kRound, 7}, {'A', S::kRound, 7}, {'A', S::kClose},
          {'B', S::kClose}},
         {7, 7}, {7, 7}, 1},
        {"a full best list: the other copy's better score pushes this copy's out",
         {90, 80, 70, 60, 50, 40, 30, 20, 10, 5}, {},
         {{'A', S::kLoad}, {'B', S::kLoad}, {'A', S::kRound, 8}, {'B', S::kRound, 95}, {'A', S::kRound, 1},
          {'A', S::kClose}, {'B', S::kClose}},
         {95, 90, 80, 70, 60, 50, 40, 30, 20, 10}, {1, 95, 8}, 1},
        {"A starts after B has played: nothing of B's is counted twice",
         {}, {},
         {{'B', S::kLoad}, {'B', S::kRound, 4}, {'A', S::kLoad}, {'B', S::kRound, 6}, {'A', S::kRound, 3},
          {'B', S::kClose}, {'A', S::kClose}},
         {6, 4, 3}, {3, 6, 4}, 1},
        // The damaged block is reset as a load would reset it; the saving copy's own lists take its place.
        {"the file's board damaged before A's round",
         {9}, {9},
         {{'A', S::kLoad}, {'-', S::kDamage}, {'A', S::kRound, 2}},
         {9, 2}, {2, 9}, 1},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(".marmostate");
        if (c.seedBest != List{} || c.seedRecent != List{}) {
            MyApp seed;
            seed.settings[5] = 1;
            std::copy(c.seedBest.begin(), c.seedBest.end(), seed.scoreTables.begin() + 10);
            std::copy(c.seedRecent.begin(), c.seedRecent.end(), seed.scoreTables.begin() + 40);
            ASSERT_EQ(statefile::SaveStateFile(seed.StateString()), 0);
        }
        MyApp a, b;
        testing::internal::CaptureStdout();
        for (const Step& step : c.steps) {
            if (step.action == Step::kDamage) DamageBoard2();
            else Play(step.copy == 'A' ? a : b, step);
        }
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.find("Invalid"), std::string::npos) << c.what << ": saving reads the file quietly";

        const std::vector<int> saved = Fields(statefile::LoadStateFile());
        ASSERT_EQ(saved.size(), 99u) << c.what;
        EXPECT_EQ(BoardList(saved, 0), c.best) << c.what;
        EXPECT_EQ(BoardList(saved, 1), c.recent) << c.what;
        EXPECT_EQ(saved[5], c.soundMode) << c.what << ": the settings of the copy that saved last";

        // The copy that saved last shows what the file holds.
        const MyApp& last = c.steps.back().copy == 'B' ? b : a;
        EXPECT_TRUE(std::equal(c.best.begin(), c.best.end(), last.scoreTables.begin() + 10)) << c.what;
        EXPECT_TRUE(std::equal(c.recent.begin(), c.recent.end(), last.scoreTables.begin() + 40)) << c.what;
    }
}
}  // namespace
