// NuvPlayer: the incremental loader, one step per call: the tune image, the instruments, then one pattern a step.
#include "music/nuv_player.h"

#include "base/runtime.h"
#include "shell/main_loop.h"

namespace {
constexpr int kLastStep = 70;
constexpr int kFirstFrameStep = 5;   // step 5 decodes frame 0
constexpr int kLastFrameStep = 67;   // step 67 decodes frame 62; frame 63 is never read

// Kit 2, sound 3 gives inst/d2-3.wav.
String DrumFile(int kit, int sound) { return u"inst/d" + IntToString(kit) + u"-" + IntToString(sound) + u".wav"; }
}  // namespace

// Each frame is a 64 by 64 block of the tune image, read from its blue channel shifted right by 3
// to give 0 to 31. Cells are stored track by track, 512 each, so track 2, row 5, column 3 lands at
// index 1067, read from pixel (x + 19, y + 5). lastPattern[t] ends as the last frame with any
// nonzero cell on track t.
void NuvPlayer::DecodeFrame(int frame, int step) {
    const Frame& where = tuneImage->frames[frame];
    int* cells = &noteData[frame * 4096];
    for (int y = 0; y < 64; ++y) {
        for (int t = 0; t < 8; ++t) {
            for (int c = 0; c < 8; ++c) {
                int v = tunePixels.Blue(where.x + t * 8 + c, where.y + y) >> 3;
                cells[t * 512 + y * 8 + c] = v;
                if (v == 0) continue;
                lastPattern[t] = frame;
                Print(IntToString(step) + u":" + IntToString(t) + u":" + IntToString(y));
            }
        }
    }
}

// Steps 2 to 9 and 12 to 19 fill kit slots 1 to 8, and frame decoding runs alongside from step 5
// once the image has loaded.
int NuvPlayer::Nuv_LoadChunk() {
    int s = loadStep;
    if (s == 1) {
        DebugLog(u"Music File : " + tunePath);
        tuneImage = tunePixels.Load(tunePath);
    } else if (s >= 2 && s <= 9) {
        drumKitA[s - 1] = audio::LoadSound(DrumFile(instrumentChoice[1], s - 1));
    } else if (s >= 12 && s <= 19) {
        drumKitB[s - 11] = audio::LoadSound(DrumFile(instrumentChoice[2], s - 11));
    } else if (s == 21) {
        voiceInstrument[2] = audio::LoadSound(u"inst/lead" + IntToString(instrumentChoice[3]) + u".wav");
    } else if (s == 22) {
        voiceInstrument[3] = audio::LoadSound(u"inst/accompany" + IntToString(instrumentChoice[4]) + u".wav");
    } else if (s == 23) {
        voiceInstrument[4] = audio::LoadSound(u"inst/bass" + IntToString(instrumentChoice[5]) + u".wav");
    }
    if (tuneImage && tunePixels.Loaded() && s >= kFirstFrameStep && s <= kLastFrameStep)
        DecodeFrame(s - kFirstFrameStep, s);
    loadStep = s + 1;
    nextRowTime = app::Millisecs() + 100;
    // A loadStep of 0 marks loading done, so Nuv_Alive_R stops stepping.
    if (loadStep > kLastStep) {
        loadStep = 0;
        tunePixels.Clear();
    }
    return 0;
}

int NuvPlayer::Nuv_Alive_R() {
    // Three steps per call: starting from step 1, step 70 runs on the 24th call.
    for (int i = 0; i < 3 && loadStep > 0; ++i) Nuv_LoadChunk();
    graphics::Cls(0, 0, 0);
    return 0;
}
