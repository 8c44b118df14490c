#include "framework/sound_mode.h"

int NextSoundMode(int mode, bool withMusic) {
    // In 64 bits neither the largest mode plus one nor one minus the smallest overflows.
    const long long wide = mode;
    if (withMusic) {
        const long long next = (wide + 1) % 4;
        return static_cast<int>(next < 0 ? next + 4 : next);
    }
    const long long flipped = 1 - wide;
    return flipped == 0 || flipped == 1 ? static_cast<int>(flipped) : 0;
}
