// How loud each sound effect is heard against the music, as the game plays it (its volume, from the centre). The
// generator levels the effects to it and the assets test holds them to it.
#pragma once

namespace sfxplan {

// The music the effects are set against: both tunes are mixed to about this integrated loudness.
constexpr double kMusicLufs = -18.0;

struct Effect {
  int slot;
  double volume;     // the volume the game plays it at
  double relLu;      // its loudness over its own length, against the music
  double maxSeconds;
};

//   002 shot: up to 20 a second, the player's own action, clearly heard over the tune without burying it.
//   003 round start: one flourish at the top of the round, the round tune has not started yet.
//   004, 005 fire: every 0.8 s for the whole round, the danger the player must hear.
//   006 crash, 007 plane hit: the round is over and the music has stopped; the loudest moments, within 3 LU.
//   098 click, 099 credits: menu sounds, under the music.
constexpr Effect kEffects[] = {
    {1, 1.0, -4, 1.0},  {2, 0.5, 0, 0.15},  {3, 1.0, -1, 1.0}, {4, 1.0, 1, 0.4},    {5, 1.0, 1, 0.4},
    {6, 1.0, 1, 1.5},   {7, 1.0, 2, 0.8},   {95, 1.0, -4, 0.6}, {98, 0.5, -4, 0.06}, {99, 1.0, -3, 1.0},
};

}  // namespace sfxplan
