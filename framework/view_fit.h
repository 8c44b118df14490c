#pragma once
// How the virtual screen sits in the window: one uniform scale, the larger of width / 640 and height / 480, so the
// picture fills the window and one virtual side is cut. Past the shapes where that cut would take the dragon's eye
// or the ground line off the screen, the visible part stops shrinking and bars fill the rest of the window.

// The smallest visible part kept: the eye (x 174, with the 32 units within which a shot hits it) and the plane's
// half of the screen beside it; the ground line (128 below the centre) with room below it for the plane sliding
// along it and for a line of text.
constexpr float kMinVisibleWidth = 320;
constexpr float kMinVisibleHeight = 280;

struct ViewFit {
    float scale;           // device pixels per virtual unit
    float width, height;   // the visible part in virtual units (jscrw, jscrh)
    float left, top;       // where it starts in the window, in device pixels (the bars' size)
};

ViewFit FitView(float deviceWidth, float deviceHeight, float designWidth, float designHeight);
