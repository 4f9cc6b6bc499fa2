#pragma once
// Whether GL may be called (private to the renderer and pictures). GL objects outlive nothing:
// the window may close its context first, which frees them all, so their owners only free them
// while a context is current.

namespace engine {

bool glContextCurrent();

} // namespace engine
