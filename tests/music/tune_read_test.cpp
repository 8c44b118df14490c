// The tune picture is read from disk once, through the game's guarded picture reader, and its cells come from that
// one read whatever colour layout the file uses.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "tests/music/music_fixture.h"

namespace musictest {
namespace {

class TuneRead : public MusicTest {
protected:
    void Start(const std::string& name) {
        player.Nuv_Init(32, 4, 3, 3, 4);
        testing::internal::CaptureStdout();
        player.Nuv_StartTune(FromAscii(name), 3, 100);
        testing::internal::GetCapturedStdout();
    }
    void LoadAll() {
        testing::internal::CaptureStdout();
        while (player.loadStep > 0) player.Nuv_LoadChunk();
        testing::internal::GetCapturedStdout();
    }
};

TEST_F(TuneRead, ThePictureIsOpenedOnce) {
    TuneImage tune;
    tune.At(0, 0, 0, 0) = 13;
    tune.At(40, 3, 9, 2) = 25;
    WriteTune("T/once", tune);
    Start("T/once");
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // Closes are watched too: inotify merges an event with an identical one still unread.
    ASSERT_GE(inotify_add_watch(watch, "data/tunes/T/once.png", IN_OPEN | IN_CLOSE), 0);

    LoadAll();
    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;) {
        for (char* e = events; e < events + n; e += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(e)->len)
            opens += (reinterpret_cast<inotify_event*>(e)->mask & IN_OPEN) != 0;
    }
    close(watch);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(player.tuneImage);
    EXPECT_EQ(player.noteData[0], 13);
    EXPECT_EQ(player.noteData[40 * 4096 + 3 * 512 + 9 * 8 + 2], 25);
}

// Grey, grey with alpha, RGB and RGBA files: grey counts as blue, as when the picture is drawn.
TEST_F(TuneRead, EveryColourLayoutGivesTheSameCells) {
    for (int components : {1, 2, 3, 4}) {
        SCOPED_TRACE(components);
        std::vector<unsigned char> pixels(512 * 512 * components, 255);
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                const int value = (x * 7 + y * 3) % 32;
                unsigned char* p = &pixels[(y * 512 + x) * components];
                if (components <= 2) p[0] = static_cast<unsigned char>(value * 8 + 3);
                else p[0] = 90, p[1] = 180, p[2] = static_cast<unsigned char>(value * 8 + 3);
            }
        }
        const std::string name = "T/layout" + std::to_string(components);
        std::filesystem::create_directories("data/tunes/T");
        ASSERT_TRUE(stbi_write_png(("data/tunes/" + name + ".png").c_str(), 512, 512, components, pixels.data(),
                                   512 * components));
        Start(name);
        LoadAll();
        ASSERT_TRUE(player.tuneImage);
        int mismatches = 0;
        for (int f = 0; f < 63; ++f) {
            const int fx = f % 8 * 64, fy = f / 8 * 64;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const int expected = ((fx + x) * 7 + (fy + y) * 3) % 32;
                    mismatches += player.noteData[f * 4096 + x / 8 * 512 + y * 8 + x % 8] != expected;
                }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

}  // namespace
}  // namespace musictest
