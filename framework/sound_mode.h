#pragma once
// The sound mode, entry 5 of the settings: 0 off, 1 music and effects, 2 effects only, 3 music only.

// The mode after one press of the sound button: the next of the four, or, without music, off and on in turn. A stored
// value out of range, however far, comes back into range.
int NextSoundMode(int mode, bool withMusic);
