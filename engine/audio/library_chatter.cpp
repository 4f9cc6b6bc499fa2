#include "engine/audio/library_chatter.h"

#include <cstdlib>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace engine {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// ALSA's error handler: file, line, function, error number, then printf-style text.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // The sound library loads ALSA itself; the handler is global to that one loaded copy, which
    // stays loaded (never closed here) so that the handler holds.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(ignoreAlsaError);
}
#else
void quietAlsa() {}
#endif

} // namespace

void quietSoundLibraries() {
    if (std::getenv("ALSOFT_LOGLEVEL")) return; // the user wants the libraries' own lines
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    quietAlsa();
}

} // namespace engine
