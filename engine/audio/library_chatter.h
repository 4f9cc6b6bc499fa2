#pragma once
// The sound library and the ALSA library under it print their own diagnostics to the terminal
// when no sound card answers (nine lines for one missing card). The game says once that sound is
// off; their lines are only kept for a user who asks for them by setting ALSOFT_LOGLEVEL.

namespace engine {

// Call before the first sound device opens: the sound library reads its log level then.
void quietSoundLibraries();

} // namespace engine
