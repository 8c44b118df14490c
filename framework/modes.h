#pragma once
// The values of MyApp::mode. Suspend and resume treat modes above 9 as the round (they leave it paused); the
// on-screen pad shows in modes above 5, which with these values is the round too.
enum GameMode : int {
    kTitleMenu = 1,
    kEnterMenu = 2,
    kRound = 10,
    kEnterRound = 11,
};
