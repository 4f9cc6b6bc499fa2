#pragma once
// The language the game speaks this run: English until the language choice at start-up sets it
// from the device. Bilingual texts are written as a Chinese and an English literal where they
// are used, and picked by this.

enum class Language : int { English = 0, Chinese = 1 };

class LanguageManager {
public:
    static Language mLanguage;
};
