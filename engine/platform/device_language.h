#pragma once
// The language the device is set to, as the platform spells it: a locale such as "de_DE.UTF-8"
// or "zh_TW" on the desktop, a language tag such as "zh-Hant-TW" on the phone.

#include <string>

namespace engine {

// The desktop's locale for messages: LC_ALL, else LC_MESSAGES, else LANG, as POSIX orders them;
// empty when none is set or it is the plain "C" or "POSIX" locale.
std::string desktopLocale();

} // namespace engine
