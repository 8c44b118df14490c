#pragma once
// The how-to-play line a new player sees on the title menu and in the first seconds of a round, until they have
// scored once. That is remembered by a small mark file in the player's settings folder.
#include <string>

#include "base/text.h"

namespace hint {

// The mark's path in the settings folder; empty when there is no folder.
std::string MarkFile(const std::string& settingsFolder);
bool Retired(const std::string& settingsFolder);
// Creates the mark if it is not there; never writes over a file or through a link. A failure only means the line
// shows again next run.
void Retire(const std::string& settingsFolder);

// What to do, with the pad's buttons when a pad is present.
const String& Line(bool padPresent);

// How the line is set in a box: a size and one or two lines, fitting the box's width and height.
struct Layout {
    String text;
    float size;
    float width, height;
};
Layout Fit(const String& line, float boxWidth, float boxHeight, float advance, float lineHeight);

}  // namespace hint
