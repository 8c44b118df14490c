#pragma once
// A scripted player for a whole session, acting as the window the loop polls: at each event poll (or wait) it
// looks at the game and delivers the next input through the input device's entry points, as the window's
// callbacks would. Every press lasts several updates, so how a tap shorter than an update is read does not matter.
#include <functional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/window_state.h"

class MyApp;
class gxtkInput;

namespace session {

// The session's time: it moves only when the loop sleeps or the script says so. A sleep ends on a time a float can
// hold, as the loop reads the clock rounded to a float: a sleep that ended between two floats would leave the loop
// sleeping ever smaller amounts before it saw the update as due.
class ScriptClock final : public app::Clock {
public:
    double Now() override { return now_; }
    void Sleep(double seconds) override;
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

class ScriptedPlayer final : public app::WindowState {
public:
    ScriptedPlayer(MyApp& game, gxtkInput& input, ScriptClock& clock);

    bool IsOpen() override { return open_; }
    bool Iconified() override { return iconified_; }
    bool Focused() override { return focused_; }
    void PollEvents() override;
    void WaitEvents() override;
    void SwapBuffers() override {}

    // Empty when every step of the script finished; otherwise the step that ran out of time.
    std::string failure;
    // Resizes the window before the next update (the framebuffer is real, so a replay must resize at that update).
    std::function<void(int width, int height)> resize;

private:
    // A step runs once per poll with the number of polls since it began; it returns true when it is done.
    using Step = std::function<bool(int)>;

    void Script();
    void Advance();
    void Add(const std::string& name, Step step, int limit = 100000);

    // Building blocks of the script.
    void Wait(int polls);
    void WaitFor(const std::string& name, std::function<bool()> done, int limit);
    void Click(float x, float y);
    void Key(int code);
    void HoldFire(float x, float y, int polls);
    void HoldFireUntil(const std::string& name, float x, float y, std::function<bool()> done, int limit);
    void Minimise(int waits);
    void ResizeTo(int width, int height);
    void PlayFromMenu();
    void BackToMenu();

    void Point(float x, float y);

    MyApp& game_;
    gxtkInput& input_;
    ScriptClock& clock_;
    struct Entry {
        std::string name;
        Step step;
        int limit;
    };
    std::vector<Entry> steps_;
    std::size_t current_ = 0;
    int age_ = 0;
    long polls_ = 0;
    bool open_ = true;
    bool iconified_ = false;
    bool focused_ = true;
};

}  // namespace session
