/*
 * Maps a key name to the SDL key code that key events carry, taking letters and digits straight
 * from their character and other names from a fixed table, with 0 for a name found in neither.
 */
#include "engine/input/key_names.h"

#include <SDL_keycode.h>

#include <array>
#include <utility>

namespace engine {

namespace {

// Letters and digits are named by their own character; these are the others.
constexpr std::array<std::pair<std::string_view, SDL_Keycode>, 53> NamedKeys{{
    {"space", SDLK_SPACE},
    {"return", SDLK_RETURN},
    {"escape", SDLK_ESCAPE},
    {"tab", SDLK_TAB},
    {"backspace", SDLK_BACKSPACE},
    {"delete", SDLK_DELETE},
    {"insert", SDLK_INSERT},
    {"home", SDLK_HOME},
    {"end", SDLK_END},
    {"page up", SDLK_PAGEUP},
    {"page down", SDLK_PAGEDOWN},
    {"up", SDLK_UP},
    {"down", SDLK_DOWN},
    {"left", SDLK_LEFT},
    {"right", SDLK_RIGHT},
    {"left shift", SDLK_LSHIFT},
    {"right shift", SDLK_RSHIFT},
    {"left ctrl", SDLK_LCTRL},
    {"right ctrl", SDLK_RCTRL},
    {"left alt", SDLK_LALT},
    {"right alt", SDLK_RALT},
    {"caps lock", SDLK_CAPSLOCK},
    {"f1", SDLK_F1},
    {"f2", SDLK_F2},
    {"f3", SDLK_F3},
    {"f4", SDLK_F4},
    {"f5", SDLK_F5},
    {"f6", SDLK_F6},
    {"f7", SDLK_F7},
    {"f8", SDLK_F8},
    {"f9", SDLK_F9},
    {"f10", SDLK_F10},
    {"f11", SDLK_F11},
    {"f12", SDLK_F12},
    {"-", SDLK_MINUS},
    {"=", SDLK_EQUALS},
    {"[", SDLK_LEFTBRACKET},
    {"]", SDLK_RIGHTBRACKET},
    {"\\", SDLK_BACKSLASH},
    {";", SDLK_SEMICOLON},
    {"'", SDLK_QUOTE},
    {",", SDLK_COMMA},
    {".", SDLK_PERIOD},
    {"/", SDLK_SLASH},
    {"`", SDLK_BACKQUOTE},
    {"enter", SDLK_KP_ENTER},
    {"[+]", SDLK_KP_PLUS},
    {"[-]", SDLK_KP_MINUS},
    {"[*]", SDLK_KP_MULTIPLY},
    {"[/]", SDLK_KP_DIVIDE},
    {"pause", SDLK_PAUSE},
    {"print screen", SDLK_PRINTSCREEN},
    {"back", SDLK_AC_BACK}, // the phone's back button
}};

} // namespace

std::int32_t keyCodeOf(std::string_view name) {
    // The length is checked first, so name[0] is not read from an empty name. "f" gives 102 here,
    // while "f1" goes on to the table; capitals match neither.
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0]; // SDL's codes for these are their characters
    // The whole name must match. "return" is the main key and "enter" the one on the number pad.
    for (const auto& [keyName, code] : NamedKeys)
        if (keyName == name) return code;
    // 0 is SDLK_UNKNOWN, which no row uses, so it cannot be mistaken for a key.
    return 0;
}

} // namespace engine
