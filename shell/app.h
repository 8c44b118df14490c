#pragma once
// The game's base class: the events the shell raises on it.

class App {
public:
    virtual ~App() = default;
    virtual int OnCreate() { return 0; }
    virtual int OnUpdate() { return 0; }
    virtual int OnSuspend() { return 0; }
    virtual int OnResume() { return 0; }
    virtual int OnRender() { return 0; }
    virtual int OnLoading() { return 0; }
    // Desktop events: the window lost the keyboard focus (while not iconified), and the window is closing.
    virtual int OnFocusLost() { return 0; }
    virtual int OnClose() { return 0; }
};
