// Everything in flight: the plane's shots and the dragon's fire share one fixed pool of 10-float records.
#include <cmath>

#include "base/random.h"
#include "framework/globals.h"
#include "framework/my_app.h"

namespace {
constexpr int kRecordFloats = 10;
constexpr int kFirstFire = MyApp::kFirstFire, kLastFire = MyApp::kLastFire;
constexpr int kFirstShot = MyApp::kFirstShot, kLastShot = MyApp::kLastShot;
// Float offsets inside a record.
enum ShotField { kInFlight, kX, kY, kMoveX, kMoveY, kAngle, kSpin, kRed, kGreen, kBlue };

constexpr float kSquare = 16;
constexpr float kEyeX = 174, kEyeAboveCentre = 106, kEyeReach = 32;
constexpr float kMouthX = 198, kMouthAboveCentre = 52;
constexpr float kPlaneReach = 24;
// A record leaves once its centre is this far beyond an edge.
constexpr float kOffScreen = 16;

// The highest free record of the range, or -1; launches fill a range from the top down.
int HighestFree(const std::array<float, 2048>& shots, int first, int last) {
    int found = -1;
    // Scanning the whole range and keeping the last free index returns the highest free record,
    // not the first one found.
    for (int k = first; k <= last; ++k) {
        if (shots[k * kRecordFloats + kInFlight] == 0) found = k;
    }
    return found;
}
}  // namespace

int MyApp::ShootPlane() {
    int k = HighestFree(shots, kFirstShot, kLastShot);
    // With every shot record in flight, the shot is dropped and the caller's cooldown still runs.
    if (k < 0) return 0;
    // Record k occupies floats k*10 to k*10+9, so record 3 starts at float 30.
    float* r = &shots[k * kRecordFloats];
    r[kInFlight] = 1;
    r[kX] = planeX;
    r[kY] = planeY;
    float u = rng::Rnd();
    r[kMoveX] = -(8 + 8 * u);
    r[kMoveY] = 0;
    r[kAngle] = Rand(0, 360);
    r[kSpin] = Rand(-8, 8);
    r[kRed] = 50 * Rand(0, 2);
    r[kGreen] = 50 * Rand(3, 5);
    r[kBlue] = 50 * Rand(4, 5);
    return 0;
}

int MyApp::ShootDragon(int count) {
    for (int i = 0; i < count; ++i) {
        int k = HighestFree(shots, kFirstFire, kLastFire);
        // A full fire range shrinks the volley instead of ending it, because later passes may
        // still find nothing free.
        if (k < 0) continue;
        float* r = &shots[k * kRecordFloats];
        r[kInFlight] = 1;
        r[kX] = kMouthX;
        r[kY] = jscrh * 0.5f - kMouthAboveCentre;
        float u1 = rng::Rnd();
        r[kMoveX] = 4 + 4 * u1;
        float u2 = rng::Rnd();
        // The vertical drift lies between -3 and 3 units per update.
        r[kMoveY] = 6 * u2 - 3;
        r[kAngle] = Rand(0, 360);
        r[kSpin] = Rand(-8, 8);
        r[kRed] = 50 * Rand(4, 5);
        r[kGreen] = 50 * Rand(3, 5);
        r[kBlue] = 50 * Rand(0, 2);
    }
    return 0;
}

int MyApp::DoFire() {
    const float eyeY = jscrh * 0.5f - kEyeAboveCentre;
    // One loop covers both ranges, so the fire records must come before the shot records, with k
    // <= kLastFire marking dragon fire.
    for (int k = kFirstFire; k <= kLastShot; ++k) {
        float* r = &shots[k * kRecordFloats];
        if (r[kInFlight] != 1) continue;
        r[kX] += r[kMoveX];
        r[kY] += r[kMoveY];
        // A negative spin can leave a negative angle, because fmod keeps the sign.
        r[kAngle] = std::fmod(r[kAngle] + r[kSpin], 360.0f);

        SetRot(r[kAngle]);
        SetCol(r[kRed], r[kGreen], r[kBlue]);
        Rect(r[kX] - kSquare / 2, r[kY] - kSquare / 2, kSquare, kSquare);

        // Records still move and draw while paused or after the round ends; only hits are skipped.
        if (paused == 0 && roundOver == 0) {
            if (k <= kLastFire) {
                // Fire that reaches the plane stays in flight, and planeHit stops a second hit
                // from replaying the sound.
                if (std::fabs(r[kX] - planeX) < kPlaneReach && std::fabs(r[kY] - planeY) < kPlaneReach &&
                    planeHit == 0) {
                    planeHit = 1;
                    musicPlayer->Nuv_Stop(1);
                    PlaySFX(7, 1, 1, 0);
                }
            } else if (std::fabs(r[kX] - kEyeX) < kEyeReach && std::fabs(r[kY] - eyeY) < kEyeReach) {
                // A shot that reaches the eye leaves the pool at once, so it scores only once.
                r[kInFlight] = 0;
                score += 1;
            }
        }

        if (r[kX] > jscrw + kOffScreen || r[kX] < -kOffScreen || r[kY] < -kOffScreen || r[kY] > jscrh + kOffScreen)
            r[kInFlight] = 0;
    }
    // Clears the rotation and colour the last record left behind.
    ResetDraw();
    return 0;
}
