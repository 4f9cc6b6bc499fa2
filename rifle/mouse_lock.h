#pragma once
// Whether the mouse cursor is held for looking around: hidden and kept in the window while locked,
// free and shown otherwise. Process-wide.

class MouseLock {
public:
    static bool MouseLocked() { return mouseLocked; }
    static void MouseLocked(bool locked);

private:
    static bool mouseLocked;
};
