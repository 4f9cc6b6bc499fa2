#pragma once
// Whether GL may be called (private to the renderer and pictures). GL objects outlive nothing:
// the window may close its context first, which frees them all, so their owners only free them
// while a context is current.

namespace engine {

bool glContextCurrent();

// Hands what was drawn so far to the GL where presenting the window would not. SDL's offscreen
// driver draws into a surface whose swap does nothing, so a software GL would keep every
// frame's commands, and the memory they hold, until something reads the picture back. Elsewhere
// it does nothing: on a phone's GPU a flush in mid-frame costs a store of the whole frame.
void flushWhereSwapDoesNot();

} // namespace engine
