#pragma once
// Whether GL may be called (private to the renderer and pictures). GL objects outlive nothing:
// the window may close its context first, which frees them all, so their owners only free them
// while a context is current.

namespace engine {

bool glContextCurrent();

// Draws what was drawn so far to the end, where presenting the window would not wait for it.
// SDL's offscreen driver draws into a surface whose swap does nothing, so a software GL would keep
// every frame's commands, and the memory they hold, until something reads the picture back; and
// a flush alone lets it queue dozens of frames, each with its own binned commands, while its
// threads fall behind. Elsewhere it does nothing: on a phone's GPU a flush in mid-frame costs a
// store of the whole frame.
void flushWhereSwapDoesNot();

} // namespace engine
