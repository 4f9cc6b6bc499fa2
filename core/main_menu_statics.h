#pragma once
// The state the classic flow passes from scene to scene. The classic menu's class derives from
// this, so its own name reaches these values too; they live for the whole run and are not saved.

struct MainMenuStatics {
    static inline int leveltoload = 0;     // the loading scene loads build index leveltoload + 1
    static inline bool levelsMenu = false; // the menu opens with its mission list scrolling
    static inline bool splashcheck = true; // the menu shows its splash screen when it starts
};
