/*
 * Tests the 16-bit text encoder and decoder behind the state file, then saving and loading
 * .marmostate in a scratch folder. EncodeUtf8 turns each 16-bit unit into one to three bytes.
 * DecodeText detects a UTF-16 mark or an optional UTF-8 mark; when the bytes are not valid UTF-8,
 * it reads one character per byte and prints a warning. SaveStateFile and LoadStateFile pair these
 * with the file: the round-trip tests check that saved text loads back, and the failure tests
 * check that an unfinished save leaves the old file and no temporary behind.
 */
#include "base/state_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "base/paths.h"
#include "scratch_dir.h"

namespace {
using statefile::DecodeText;
using statefile::EncodeUtf8;

// Decodes and returns what was printed alongside.
String DecodeCapturing(const std::string& bytes, std::string& printed) {
    // Stdout is captured around the decode alone, so printed holds only what decoding wrote.
    testing::internal::CaptureStdout();
    String text = DecodeText(bytes);
    printed = testing::internal::GetCapturedStdout();
    return text;
}

// Each bound is tested: 0x7F is the last one-byte value, 0x80 to 0x7FF take two bytes, and 0x800
// starts three. For 0x20AC, the top 4 bits (2), middle 6 bits (2) and low 6 bits (0x2C) are added
// to E0, 80 and 80, giving E2 82 AC. No unit needs four bytes, since each is at most 0xFFFF.
TEST(EncodeUtf8, UsesOneTwoOrThreeBytesPerCharacter) {
    const struct {
        String text;
        std::string bytes;
    } cases[] = {
        {u"", ""},
        {u"A", "A"},
        {String(1, u'\0'), std::string(1, '\0')},
        {u"\u007f", "\x7F"},
        {u"\u0080", "\xC2\x80"},
        {u"\u00e9", "\xC3\xA9"},  // 233 -> 195, 169
        {u"\u07ff", "\xDF\xBF"},
        {u"\u0800", "\xE0\xA0\x80"},
        {u"\u20ac", "\xE2\x82\xAC"},
        {u"\ufeff", "\xEF\xBB\xBF"},
        {u"\uffff", "\xEF\xBF\xBF"},
        {String(1, char16_t(0xD800)), "\xED\xA0\x80"},  // a lone surrogate is just another 16-bit value
        {u"a\u00e9\u20ac", "a\xC3\xA9\xE2\x82\xAC"},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeUtf8(c.text), c.bytes) << ToNarrow(c.text);
}

// In the little-endian case each pair is read low byte first: (A,0) gives A, (E9,0) gives 0xE9 and
// (AC,20) gives 0x20AC. The big-endian case reads the same pairs high byte first. A trailing odd
// byte is dropped, and none of these cases prints anything.
TEST(DecodeText, ReadsUtf16MarksAndValidUtf8Silently) {
    const struct {
        const char* name;
        std::string bytes;
        String text;
    } cases[] = {
        {"empty", "", u""},
        {"ascii", "hello", u"hello"},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", u"\u00e9\u20ac"},
        {"utf-8 mark skipped", "\xEF\xBB\xBFhi", u"hi"},
        {"utf-8 mark alone", "\xEF\xBB\xBF", u""},
        {"little-endian", std::string("\xFF\xFE" "A\0\xE9\0\xAC\x20", 8), u"A\u00e9\u20ac"},
        {"big-endian", std::string("\xFE\xFF\0A\0\xE9\x20\xAC", 8), u"A\u00e9\u20ac"},
        {"odd trailing byte ignored", std::string("\xFF\xFE" "A\0B", 5), u"A"},
        {"utf-16 mark alone", "\xFE\xFF", u""},
        {"embedded zero", std::string("a\0b", 3), String(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        std::string printed;
        EXPECT_EQ(DecodeCapturing(c.bytes, printed), c.text) << c.name;
        EXPECT_EQ(printed, "") << c.name;
    }
}

// One bad sequence turns the whole input into one character per byte, not just the bad part: a\x80
// gives a and U+0080. Four-byte forms count as invalid, a leading UTF-8 mark is still skipped
// before the fallback, and a lone FF is not taken for half a UTF-16 mark.
TEST(DecodeText, InvalidUtf8FallsBackToOneCharacterPerByte) {
    const struct {
        const char* name;
        std::string bytes;
        String text;
    } cases[] = {
        {"single byte 200", "\xC8", String(1, char16_t(200))},
        {"stray continuation", "a\x80", u"a\u0080"},
        {"four-byte form", "\xF0\x9F\x98\x80", u"\u00f0\u009f\u0098\u0080"},
        {"wrong continuation", "\xC3" "A", u"\u00c3A"},
        {"three bytes cut off", "x\xE2\x82", u"x\u00e2\u0082"},
        {"mark then invalid", "\xEF\xBB\xBF\xFF", u"\u00ff"},
        {"one byte of a utf-16 mark", "\xFF", u"\u00ff"},
    };
    for (const auto& c : cases) {
        std::string printed;
        EXPECT_EQ(DecodeCapturing(c.bytes, printed), c.text) << c.name;
        EXPECT_EQ(printed, "Invalid UTF-8!\n") << c.name;
    }
}

using StateFileTest = ScratchDirTest;

// The texts include a lone low surrogate, which the encoder writes as a three-byte form the
// decoder reads back, and a text longer than one read block.
TEST_F(StateFileTest, SavedTextLoadsBackUnchanged) {
    const String texts[] = {
        u"",
        u"plain",
        u"\u00e9",
        u"1,2,3|scores:100,90,0|",
        u"\u0001\u007f\u0080\u07ff\u0800\ufffe\uffff",
        String(1, char16_t(0xDC00)) + u"x",
        u"x\ufeff",                      // a mark that is not leading is kept
        String(5000, u'\u20ac'),         // more than one read block
    };
    for (const String& text : texts) {
        ASSERT_EQ(statefile::SaveStateFile(text), 0);
        EXPECT_EQ(statefile::LoadStateFile(), text) << ToNarrow(text.substr(0, 40));
    }
    // The last text is 5000 characters of three bytes each, so a size of 15000 proves the file
    // holds that save alone, with nothing left from the earlier ones.
    EXPECT_EQ(ReadBytes(".marmostate").size(), 15000u);
}

TEST_F(StateFileTest, WritesExactlyTheEncodedBytes) {
    ASSERT_EQ(statefile::SaveStateFile(u"\u00e9"), 0);
    EXPECT_EQ(ReadBytes(".marmostate"), "\xC3\xA9");
    ASSERT_EQ(statefile::SaveStateFile(u""), 0);
    EXPECT_EQ(ReadBytes(".marmostate"), "");
}

// A leading U+FEFF encodes to EF BB BF, which the loader takes for a UTF-8 mark and skips, so this
// text does not round-trip.
TEST_F(StateFileTest, LeadingByteOrderMarkCharacterIsDropped) {
    ASSERT_EQ(statefile::SaveStateFile(u"\ufeffabc"), 0);
    EXPECT_EQ(statefile::LoadStateFile(), u"abc");
}

// The 4096-byte and 4097-byte cases test the read at exactly 4096 bytes and at one byte past; the
// UTF-16 cases show that a saved file need not be UTF-8.
TEST_F(StateFileTest, LoadsWhateverIsOnDisk) {
    const struct {
        const char* name;
        std::string bytes;
        String text;
        std::string printed;
    } cases[] = {
        {"empty file", "", u"", ""},
        {"single byte 200", "\xC8", String(1, char16_t(200)), "Invalid UTF-8!\n"},
        {"little-endian", std::string("\xFF\xFE" "h\0i\0", 6), u"hi", ""},
        {"big-endian", std::string("\xFE\xFF\0h\0i", 6), u"hi", ""},
        {"exactly one block", std::string(4096, 'z'), String(4096, u'z'), ""},
        {"one block and a byte", std::string(4097, 'z'), String(4097, u'z'), ""},
    };
    for (const auto& c : cases) {
        WriteBytes(".marmostate", c.bytes);
        testing::internal::CaptureStdout();
        String text = statefile::LoadStateFile();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

// A missing file is not an error: both loaders return empty text and print nothing.
TEST_F(StateFileTest, MissingFileLoadsAsEmptyText) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(statefile::LoadStateFile(), u"");
    EXPECT_EQ(statefile::LoadStringFile(u"marmo://data/none.txt"), u"");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(StateFileTest, LoadStringReadsThroughTheSchemes) {
    WriteBytes("data/a.txt", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(statefile::LoadStringFile(u"marmo://data/a.txt"), u"\u00e9t\u00e9");
    EXPECT_EQ(statefile::LoadStringFile(FixDataPath(u"a.txt")), u"\u00e9t\u00e9");
    EXPECT_EQ(statefile::LoadStringFile(u"marmo://other/a.txt"), u"");
}

TEST_F(StateFileTest, SuccessfulSaveLeavesNoTemporaryFile) {
    // A shorter save after a longer one must leave exactly the short bytes, with no tail of the
    // first save and no temporary beside the file.
    ASSERT_EQ(statefile::SaveStateFile(u"a much longer first state"), 0);
    ASSERT_EQ(statefile::SaveStateFile(u"short"), 0);
    EXPECT_EQ(ReadBytes(".marmostate"), "short");
    EXPECT_EQ(Listing(), ".marmostate ");
}

TEST_F(StateFileTest, UnopenableFileGivesMinusOne) {
    // The second argument replaces the default file name; a missing folder yields -1, and nothing
    // is created.
    EXPECT_EQ(statefile::SaveStateFile(u"x", "missing/.marmostate"), -1);
    EXPECT_EQ(Listing(), "");
}

// A full disk, simulated by the file-size limit: the write fails part-way, as it would with no space left.
TEST_F(StateFileTest, FailedWriteKeepsThePreviousState) {
    ASSERT_EQ(statefile::SaveStateFile(u"scores:9,8,7"), 0);

    // The file-size limit drops to 4 bytes and SIGXFSZ is ignored, so an oversized write fails
    // with an error instead of ending the process. Both settings are restored before any check.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // These 1000 ASCII characters encode to 1000 bytes, far past the 4-byte limit.
    int result = statefile::SaveStateFile(String(1000, u'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // The failed write returns -2, the earlier state must still load, and no temporary may remain.
    EXPECT_EQ(result, -2);
    EXPECT_EQ(statefile::LoadStateFile(), u"scores:9,8,7");
    EXPECT_EQ(Listing(), ".marmostate ");
}

TEST_F(StateFileTest, FailedReplaceKeepsWhatWasThere) {
    std::filesystem::create_directories("taken/keep");
    // With a folder at the target name, the save returns -2, and the folder and its contents
    // survive.
    EXPECT_EQ(statefile::SaveStateFile(u"x", "taken"), -2);
    EXPECT_TRUE(std::filesystem::exists("taken/keep"));
    EXPECT_EQ(Listing(), "taken ");
}
}  // namespace
