#pragma once
// Recording and replaying a session of the main loop. The loop learns about the world only through its clock, its
// window and the input device, so a recording of every clock reading, every answer the window gave and the input
// that reached the input device during each event poll is enough to run the loop, and the game it drives, again
// exactly. The recorder sits between the loop and the real clock and window; the player stands in for both and
// feeds the recorded input back through the input device's entry points at the poll where it first arrived.
#include <cstddef>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/window_state.h"
#include "input/input_device.h"

class gxtkApp;

namespace app {

struct SessionEvent {
    enum Kind : char {
        kNow = 't',        // a clock reading: a
        kSleep = 's',      // the loop slept: a seconds
        kOpen = 'o',       // answers of the window: a is 0 or 1
        kIconified = 'i',
        kFocused = 'f',
        kPoll = 'p',       // an event poll; the input it delivered follows
        kWait = 'w',       // a blocking event wait; likewise
        kSwap = 'b',
        kKeyDown = 'd',    // input delivered during the poll before: a key code
        kKeyUp = 'u',
        kChar = 'c',       // a character
        kCursor = 'm',     // where the cursor stood after the poll: a, b
    };
    Kind kind;
    double a = 0;
    double b = 0;
};

using Session = std::vector<SessionEvent>;

// One line per event, lossless ("t 0.0166666675", "d 1", "m 448 188").
std::string SessionToText(const Session& session);

class SessionRecorder final : public Clock, public WindowState, public gxtkInputObserver {
public:
    SessionRecorder(Clock& clock, WindowState& window) : clock_(clock), window_(window) {}
    ~SessionRecorder() override;

    // Puts the recorder between the app and its clock, window and input device.
    void Attach(gxtkApp& app);

    double Now() override;
    void Sleep(double seconds) override;
    bool IsOpen() override;
    bool Iconified() override;
    bool Focused() override;
    void PollEvents() override;
    void WaitEvents() override;
    void SwapBuffers() override;
    void KeyDown(int code) override;
    void KeyUp(int code) override;
    void Char(int character) override;

    Session session;

private:
    bool Answer(SessionEvent::Kind kind, bool value);
    void NoteCursor();

    Clock& clock_;
    WindowState& window_;
    gxtkInput* input_ = nullptr;
};

class SessionPlayer final : public Clock, public WindowState {
public:
    explicit SessionPlayer(const Session& session) : session_(session) {}

    // Stands in for the app's clock and window; the input goes to its input device.
    void Attach(gxtkApp& app);

    double Now() override;
    void Sleep(double seconds) override;
    bool IsOpen() override;
    bool Iconified() override;
    bool Focused() override;
    void PollEvents() override;
    void WaitEvents() override;
    void SwapBuffers() override;

    // True once every recorded event has been asked for, in order.
    bool Finished() const { return next_ == session_.size() && divergence.empty(); }
    // Empty while the loop asks for what the recording holds; otherwise the first request it did not expect. After
    // that the window reads as closed, so the loop ends.
    std::string divergence;

private:
    // The next event if it is of this kind; otherwise notes the divergence and returns null.
    const SessionEvent* Take(SessionEvent::Kind kind);
    void Deliver();

    const Session& session_;
    std::size_t next_ = 0;
    double lastNow_ = 0;
    gxtkInput* input_ = nullptr;
};

}  // namespace app
