// The shot pool: launches from the top of each range, the order of random draws, flight, rotation and the eye hit.
#include "tests/game/app_fixture.h"
#include "tests/game/game_test_helpers.h"

namespace {
using gametest::BareGame;
using gametest::ReferenceRandom;

// Records 0 to 140 hold dragon fire and records 141 to 200 hold plane shots, each record taking
// ten floats.
constexpr int kFirstShot = 141, kLastShot = 200, kLastFire = 140;

// As the tests read a record: [0] is the in-flight flag, [1] and [2] the position, [3] and [4] the
// movement, [5] the angle, [6] the spin, and [7] to [9] red, green and blue.
float* Record(MyApp& g, int k) { return &g.shots[k * 10]; }

// Marks records as in flight without setting their other fields, which is enough to make the
// launch code pass over them.
void Occupy(MyApp& g, int first, int last) {
    for (int k = first; k <= last; ++k) Record(g, k)[0] = 1;
}

int InFlight(MyApp& g, int first, int last) {
    int n = 0;
    for (int k = first; k <= last; ++k) n += Record(g, k)[0] == 1;
    return n;
}

// A record in flight at (x, y) with the given movement and no rotation.
void Place(MyApp& g, int k, float x, float y, float dx, float dy) {
    float* r = Record(g, k);
    r[0] = 1;
    r[1] = x;
    r[2] = y;
    r[3] = dx;
    r[4] = dy;
    r[5] = 0;
    r[6] = 0;
}

using ShotPool = BareGame;

// With only 141 and 150 free, the shot takes 150. It uses six draws: speed -(8 + 8u), which lies
// in (-16, -8], then angle, spin and the three colours.
TEST_F(ShotPool, PlaneShotTakesTheHighestFreeRecordAndDrawsSpeedAngleSpinThenColours) {
    Occupy(*game, kFirstShot, kLastShot);
    Record(*game, 141)[0] = 0;
    Record(*game, 150)[0] = 0;
    game->planeX = 500;
    game->planeY = 128;
    ReferenceRandom ref{rng::Seed};

    game->ShootPlane();

    const float* r = Record(*game, 150);
    EXPECT_EQ(Record(*game, 141)[0], 0);
    EXPECT_EQ(r[0], 1);
    EXPECT_EQ(r[1], 500);
    EXPECT_EQ(r[2], 128);
    float u = ref.Next();
    EXPECT_EQ(r[3], -(8 + 8 * u));
    EXPECT_EQ(r[4], 0);
    EXPECT_EQ(r[5], ref.Rand(0, 360));
    EXPECT_EQ(r[6], ref.Rand(-8, 8));
    EXPECT_EQ(r[7], 50 * ref.Rand(0, 2));
    EXPECT_EQ(r[8], 50 * ref.Rand(3, 5));
    EXPECT_EQ(r[9], 50 * ref.Rand(4, 5));
    EXPECT_EQ(rng::Seed, ref.seed) << "exactly six draws per shot";
}

// With no free record, `ShootPlane` consumes no draws, so the seed stays the same, and it does not
// touch the fire range either.
TEST_F(ShotPool, FullPlaneRangeLaunchesNothingAndDrawsNothing) {
    Occupy(*game, kFirstShot, kLastShot);
    std::uint32_t seed = rng::Seed;
    game->ShootPlane();
    EXPECT_EQ(rng::Seed, seed);
    EXPECT_EQ(InFlight(*game, 0, kLastFire), 0);
}

// A volley of eight with five free records launches five particles. Each one uses seven draws: dx
// 4 + 4u, dy 6u - 3, angle, spin and three colours. The colour ranges come in the reverse order of
// a plane shot's.
TEST_F(ShotPool, DragonVolleyLaunchesWhatFitsAndSkippedParticlesDrawNothing) {
    Occupy(*game, 0, kLastFire);
    for (int k : {3, 40, 77, 100, 140}) Record(*game, k)[0] = 0;
    ReferenceRandom ref{rng::Seed};

    game->ShootDragon(8);

    EXPECT_EQ(InFlight(*game, 0, kLastFire), kLastFire + 1);
    EXPECT_EQ(InFlight(*game, kFirstShot, kLastShot), 0);
    // Highest first: record 140 gets the first particle's draws.
    const float* r = Record(*game, 140);
    EXPECT_EQ(r[1], 198);
    EXPECT_EQ(r[2], jscrh * 0.5f - 52);
    EXPECT_EQ(r[3], 4 + 4 * ref.Next());
    EXPECT_EQ(r[4], 6 * ref.Next() - 3);
    EXPECT_EQ(r[5], ref.Rand(0, 360));
    EXPECT_EQ(r[6], ref.Rand(-8, 8));
    EXPECT_EQ(r[7], 50 * ref.Rand(4, 5));
    EXPECT_EQ(r[8], 50 * ref.Rand(3, 5));
    EXPECT_EQ(r[9], 50 * ref.Rand(0, 2));
    for (int i = 0; i < 4 * 7; ++i) ref.Next();
    EXPECT_EQ(rng::Seed, ref.seed) << "seven draws for each of the five particles, none for the three skipped";
}

// 60 plane shots fill all 60 plane records, and a volley of 141 fills all fire records 0 to 140,
// so every record is checked.
TEST_F(ShotPool, LaunchedValuesStayInTheirRanges) {
    for (int i = 0; i < 60; ++i) game->ShootPlane();
    game->ShootDragon(141);
    for (int k = 0; k <= kLastShot; ++k) {
        const float* r = Record(*game, k);
        ASSERT_EQ(r[0], 1) << k;
        if (k >= kFirstShot) {
            EXPECT_GT(r[3], -16) << k;
            EXPECT_LE(r[3], -8) << k;
        } else {
            EXPECT_GE(r[3], 4) << k;
            EXPECT_LT(r[3], 8) << k;
            EXPECT_GE(r[4], -3) << k;
            EXPECT_LT(r[4], 3) << k;
        }
        EXPECT_GE(r[5], 0);
        EXPECT_LE(r[5], 360);
        EXPECT_GE(r[6], -8);
        EXPECT_LE(r[6], 8);
    }
}

using Flight = BareGame;

// The angle wraps with the dividend's sign, as C's fmod does: 355 + 8 = 363 gives 3, and -355 - 8
// gives -3. After one move the centre is at (306, 198), so the 16-unit square starts 8 left of and
// 8 above it, rotated by minus the angle.
TEST_F(Flight, MovesTurnsLikeCFmodAndRecordsARotatedSquare) {
    struct Case {
        float angle, spin, expected;
    } cases[] = {{355, 8, 3}, {-355, -8, -3}, {10, -8, 2}, {-2, 8, 6}, {352, 8, 0}};
    for (const Case& c : cases) {
        game->shots.fill(0);
        Place(*game, 5, 300, 200, 6, -2);
        Record(*game, 5)[5] = c.angle;
        Record(*game, 5)[6] = c.spin;
        Record(*game, 5)[7] = 200;
        Record(*game, 5)[8] = 150;
        Record(*game, 5)[9] = 50;
        game->CLS2D();
        game->Alpha(0.25f);

        game->DoFire();

        EXPECT_EQ(Record(*game, 5)[5], c.expected) << c.angle << " + " << c.spin;
        auto rects = gametest::EntriesOfKind(*game, gametest::kRectKind);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].x, 306 - 8);
        EXPECT_EQ(rects[0].y, 198 - 8);
        EXPECT_EQ(rects[0].w, 16);
        EXPECT_EQ(rects[0].h, 16);
        EXPECT_EQ(rects[0].rotation, -c.expected);
        EXPECT_EQ(rects[0].red, 200);
        EXPECT_EQ(rects[0].blue, 50);
        EXPECT_EQ(rects[0].alpha, 0.25f) << "the colour of a shot leaves the opacity alone";
        EXPECT_EQ(game->drawRotation, 0) << "DoFire ends with a reset";
    }
}

// A record leaves only once it is past -16, 656, -16 or 496. Moving -1 from -15 reaches exactly
// -16 and stays. Moving -1.5 reaches -16.5 and leaves.
TEST_F(Flight, RecordsLeaveStrictlyBeyondSixteenUnitsPastAnEdge) {
    struct Case {
        float x, y, dx, dy;
        bool staysInFlight;
    } cases[] = {
        {-15, 100, -1, 0, true},  {-15, 100, -1.5f, 0, false}, {655, 100, 1, 0, true},
        {655, 100, 2, 0, false},  {300, -15, 0, -1, true},     {300, -15, 0, -2, false},
        {300, 495, 0, 1, true},   {300, 495, 0, 2, false},
    };
    for (const Case& c : cases) {
        game->shots.fill(0);
        Place(*game, 30, c.x, c.y, c.dx, c.dy);
        game->DoFire();
        EXPECT_EQ(Record(*game, 30)[0] == 1, c.staysInFlight) << c.x << "," << c.y << " by " << c.dx << "," << c.dy;
    }
}

// The eye is at x 174. The shot starts 10 to the right and moves -10, so the hit test sees exactly
// `c.x`. A hit needs both distances under 32 (205.9 hits, 206 misses), and it adds 1 to the score
// and frees the record.
TEST_F(Flight, ShotsScoreOnlyInsideTheEyeBandAndVanish) {
    const float eyeY = jscrh * 0.5f - 106;
    struct Case {
        float x, y;
        bool hits;
    } cases[] = {{174, eyeY, true},          {174 + 31.9f, eyeY, true}, {174 + 32, eyeY, false},
                 {174 - 31.9f, eyeY, true},  {174, eyeY + 32, false},   {174, eyeY - 31.9f, true}};
    for (const Case& c : cases) {
        game->shots.fill(0);
        game->score = 3;
        Place(*game, kFirstShot + 7, c.x + 10, c.y, -10, 0);
        game->DoFire();
        EXPECT_EQ(game->score, c.hits ? 4 : 3) << c.x << "," << c.y;
        EXPECT_EQ(Record(*game, kFirstShot + 7)[0] == 0, c.hits);
    }
}

// Between the loop's two passes, the shot's x goes 180 to 179 each time it is placed again. The
// first pass sets paused only and the second sets `roundOver` only.
TEST_F(Flight, DragonFireNeverScoresAndNothingHitsWhilePausedOrOver) {
    const float eyeY = jscrh * 0.5f - 106;
    Place(*game, 12, 174, eyeY, 0, 0);
    game->DoFire();
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(Record(*game, 12)[0], 1);

    for (int flag = 0; flag < 2; ++flag) {
        game->paused = flag == 0;
        game->roundOver = flag == 1;
        Place(*game, kFirstShot, 180, eyeY, -1, 0);
        game->DoFire();
        EXPECT_EQ(game->score, 0);
        EXPECT_EQ(Record(*game, kFirstShot)[0], 1) << "the shot flies on";
        EXPECT_EQ(Record(*game, kFirstShot)[1], 179);
    }
}

// Moving 12 a step from 500, the shot is at 212 after 24 updates, outside the band below 206, and
// at 200 after 25, inside it. The shot 40 below the eye misses and reaches -16 after 43 updates.
TEST_F(Flight, PlaneShotFromFiveHundredReachesTheEyeBandAfterTwentyFiveUpdates) {
    const float eyeY = jscrh * 0.5f - 106;
    Place(*game, kLastShot, 500, eyeY + 10, -12, 0);
    Place(*game, kLastShot - 1, 500, eyeY + 40, -12, 0);
    int updates = 0;
    while (Record(*game, kLastShot)[0] == 1 && updates < 100) {
        game->DoFire();
        ++updates;
    }
    EXPECT_EQ(updates, 25);
    EXPECT_EQ(game->score, 1);
    // The one that passes above the eye flies on to the left edge.
    EXPECT_EQ(Record(*game, kLastShot - 1)[0], 1);
    while (Record(*game, kLastShot - 1)[0] == 1 && updates < 100) {
        game->DoFire();
        ++updates;
    }
    EXPECT_EQ(updates, 44) << "at exactly -16 (43 updates) it stays: the test is strict";
    EXPECT_EQ(game->score, 1);
}

// The plane hit stops the round's tune and plays a sound, so it runs on the real program.
using PlaneHit = AppFixture;

// The fire starts 5 to the left and moves +5, so it is tested at the plane's position plus (dx,
// dy). A hit needs both distances under 24.
TEST_F(PlaneHit, FireHitsThePlaneStrictlyInsideTwentyFourUnits) {
    struct Case {
        float dx, dy;
        bool hits;
    } cases[] = {{-23.9f, -10, true}, {-24, -10, false}, {23.9f, 23.9f, true}, {0, 24, false}, {0, -23.9f, true}};
    for (const Case& c : cases) {
        game->shots.fill(0);
        game->planeX = 400;
        game->planeY = 200;
        game->planeHit = 0;
        game->paused = game->roundOver = 0;
        Place(*game, 9, 400 + c.dx - 5, 200 + c.dy, 5, 0);
        game->DoFire();
        EXPECT_EQ(game->planeHit, c.hits ? 1 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(Record(*game, 9)[0], 1) << "fire that hits flies on";
    }
}
// `playState` starts at 2 in every case, so a change to 0 shows the hit stopping the tune. The
// fire at 395 moves 5 onto the plane's centre at 400.
TEST_F(PlaneHit, FireTouchesNothingWhilePausedOrOnceTheRoundIsOver) {
    struct Case {
        int paused, roundOver;
        bool hits;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {1, 1, false}};
    for (const Case& c : cases) {
        game->shots.fill(0);
        game->planeX = 400;
        game->planeY = 200;
        game->planeHit = 0;
        game->musicPlayer->playState = 2;
        game->paused = c.paused;
        game->roundOver = c.roundOver;
        Place(*game, 9, 395, 200, 5, 0);  // lands on the plane's centre
        game->DoFire();
        EXPECT_EQ(game->planeHit, c.hits ? 1 : 0) << "paused " << c.paused << ", over " << c.roundOver;
        EXPECT_EQ(game->musicPlayer->playState, c.hits ? 0 : 2) << "the round's tune stops only on a hit";
        EXPECT_EQ(Record(*game, 9)[1], 400) << "the fire flies on either way";
    }
}
}  // namespace
