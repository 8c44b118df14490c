/*
 * Writes sessions as text and implements both ends of a recording. Once attached, the recorder is
 * the app's clock and window: it forwards each call to the real clock or window and logs the
 * answer, and it logs each key and character the input device reports, plus a cursor line after
 * every poll or wait. The player replays a session. Each request takes the next event only if its
 * kind matches; otherwise it notes a divergence. Each poll or wait hands the input events that
 * follow it to the input device.
 */
#include "shell/session_recording.h"

#include <cstdio>

#include "shell/main_loop.h"

namespace app {

std::string SessionToText(const Session& session) {
    std::string text;
    char line[80];
    for (const SessionEvent& e : session) {
        if (e.kind == SessionEvent::kCursor) {
            // %.17g prints enough digits for a double to read back unchanged, so replayed clock
            // readings equal the recorded ones; two such numbers fit the line buffer.
            std::snprintf(line, sizeof line, "%c %.17g %.17g\n", e.kind, e.a, e.b);
        } else {
            std::snprintf(line, sizeof line, "%c %.17g\n", e.kind, e.a);
        }
        text += line;
    }
    return text;
}

SessionRecorder::~SessionRecorder() {
    // Detaches only if the device still points at this recorder, so an observer installed later is
    // left alone.
    if (input_ && input_->observer == this) input_->observer = nullptr;
}

void SessionRecorder::Attach(gxtkApp& app) {
    // From here the loop's clock and window calls reach the ones given to the constructor only
    // through this recorder.
    app.clock = this;
    app.windowState = this;
    input_ = app.inputDevice;
    input_->observer = this;
}

double SessionRecorder::Now() {
    double now = clock_.Now();
    session.push_back({SessionEvent::kNow, now});
    return now;
}

void SessionRecorder::Sleep(double seconds) {
    session.push_back({SessionEvent::kSleep, seconds});
    clock_.Sleep(seconds);
}

bool SessionRecorder::Answer(SessionEvent::Kind kind, bool value) {
    session.push_back({kind, value ? 1.0 : 0.0});
    return value;
}

bool SessionRecorder::IsOpen() { return Answer(SessionEvent::kOpen, window_.IsOpen()); }
bool SessionRecorder::Iconified() { return Answer(SessionEvent::kIconified, window_.Iconified()); }
bool SessionRecorder::Focused() { return Answer(SessionEvent::kFocused, window_.Focused()); }

void SessionRecorder::NoteCursor() {
    if (input_) session.push_back({SessionEvent::kCursor, input_->cursorX, input_->cursorY});
}

void SessionRecorder::PollEvents() {
    session.push_back({SessionEvent::kPoll});
    window_.PollEvents();
    // Noted after the poll, and so after the key and character events it delivered, so replay sets
    // the cursor at the same point in the input.
    NoteCursor();
}

void SessionRecorder::WaitEvents() {
    session.push_back({SessionEvent::kWait});
    window_.WaitEvents();
    NoteCursor();
}

void SessionRecorder::SwapBuffers() {
    session.push_back({SessionEvent::kSwap});
    window_.SwapBuffers();
}

void SessionRecorder::KeyDown(int code) { session.push_back({SessionEvent::kKeyDown, double(code)}); }
void SessionRecorder::KeyUp(int code) { session.push_back({SessionEvent::kKeyUp, double(code)}); }
void SessionRecorder::Char(int character) { session.push_back({SessionEvent::kChar, double(character)}); }

void SessionPlayer::Attach(gxtkApp& app) {
    app.clock = this;
    app.windowState = this;
    input_ = app.inputDevice;
    input_->pollPlatform = false;  // the cursor comes from the recording
}

const SessionEvent* SessionPlayer::Take(SessionEvent::Kind kind) {
    // After a divergence every request fails, so IsOpen reads false and the loop stops at its next
    // test.
    if (!divergence.empty()) return nullptr;
    if (next_ < session_.size() && session_[next_].kind == kind) return &session_[next_++];
    char what[120];
    if (next_ < session_.size()) {
        std::snprintf(what, sizeof what, "event %zu: the loop asked for '%c', the recording has '%c'", next_, kind,
                      session_[next_].kind);
    } else {
        std::snprintf(what, sizeof what, "event %zu: the loop asked for '%c' after the recording ended", next_, kind);
    }
    divergence = what;
    return nullptr;
}

double SessionPlayer::Now() {
    // On a failed take the last reading is repeated, so time stands still instead of jumping to
    // zero.
    if (const SessionEvent* e = Take(SessionEvent::kNow)) lastNow_ = e->a;
    return lastNow_;
}

// The recorded sleep is only matched, never waited for, so replay runs as fast as the loop allows.
void SessionPlayer::Sleep(double) { Take(SessionEvent::kSleep); }

bool SessionPlayer::IsOpen() {
    const SessionEvent* e = Take(SessionEvent::kOpen);
    return e && e->a != 0;
}

bool SessionPlayer::Iconified() {
    const SessionEvent* e = Take(SessionEvent::kIconified);
    return e && e->a != 0;
}

bool SessionPlayer::Focused() {
    const SessionEvent* e = Take(SessionEvent::kFocused);
    return e && e->a != 0;
}

// Hands the input recorded for this poll to the input device, as the window's callbacks would have.
void SessionPlayer::Deliver() {
    for (; next_ < session_.size(); ++next_) {
        const SessionEvent& e = session_[next_];
        switch (e.kind) {
            case SessionEvent::kKeyDown: input_->OnKeyDown(static_cast<int>(e.a)); break;
            case SessionEvent::kKeyUp: input_->OnKeyUp(static_cast<int>(e.a)); break;
            case SessionEvent::kChar: input_->PutChar(static_cast<int>(e.a)); break;
            case SessionEvent::kCursor:
                input_->cursorX = static_cast<float>(e.a);
                input_->cursorY = static_cast<float>(e.b);
                break;
            // Stops at the first non-input event and leaves it for the next Take.
            default: return;
        }
    }
}

void SessionPlayer::PollEvents() {
    if (Take(SessionEvent::kPoll)) Deliver();
}

void SessionPlayer::WaitEvents() {
    if (Take(SessionEvent::kWait)) Deliver();
}

void SessionPlayer::SwapBuffers() { Take(SessionEvent::kSwap); }

}  // namespace app
