// The tune compiler's release option: a silent row (volume 31) before every note whose row before is empty, so the
// sequencer's stop at the next note finds the voice already faded out.
#include <gtest/gtest.h>

#include "tools/tunes/tune_source.h"

namespace {

constexpr int kLead = 2, kBass = 4;

TEST(TuneRelease, SilentRowBeforeNotesOnlyWhereTheRowIsFree) {
    tunes::TuneCells cells;
    const tunes::ParseResult result = tunes::ParseTune(
        "track lead volume 20 release\n"
        "pattern lead 0\n"
        "C-5 . D-5 ~ E-5\n"          // notes on rows 0, 8 and 16, a re-strike on row 12
        "step 1 row 30 G-5 A-5\n"    // notes on neighbouring rows leave no room
        "pattern lead 1\n"
        "row 8 C-5\n"                // starts later, but another pattern starts on row 0
        "pattern bass 0\n"
        "C-2 . D-2\n",               // no release on this track
        &cells);
    ASSERT_TRUE(result.ok) << result.error;
    auto volume = [&](int pattern, int track, int row) { return cells.At(pattern, track, row, 1); };
    struct Case {
        int pattern, track, row, volume;
        const char* why;
    };
    const Case cases[] = {
        {0, kLead, 7, 31, "before the note on row 8"},
        {0, kLead, 15, 31, "before the note on row 16"},
        {0, kLead, 12, 20, "the re-strike keeps its volume"},
        {0, kLead, 29, 31, "before the note on row 30"},
        {0, kLead, 30, 20, "a note's own row is never silenced"},
        {0, kLead, 63, 31, "before the next bar's note on row 0"},
        {1, kLead, 7, 31, "before the note on row 8"},
        {1, kLead, 63, 31, "any pattern may be followed by one starting on row 0"},
        {2, kLead, 63, 0, "an empty pattern stays empty"},
        {0, kBass, 7, 0, "tracks without release are left alone"},
        {0, kBass, 63, 0, "tracks without release are left alone"},
    };
    for (const Case& c : cases) EXPECT_EQ(volume(c.pattern, c.track, c.row), c.volume) << c.why << " (row " << c.row << ")";
}

TEST(TuneRelease, OnlyTheWordReleaseIsAccepted) {
    tunes::TuneCells cells;
    EXPECT_FALSE(tunes::ParseTune("track lead volume 20 relase\n", &cells).ok);
}

}  // namespace
