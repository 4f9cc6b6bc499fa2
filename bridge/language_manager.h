#pragma once
// The language the game speaks this run. The first manager to wake chooses it once from the
// device's language (Chinese for every Chinese variant, English for everything else), keeps
// itself across scene loads and, after every load, switches each language text and picture of
// the loaded scenes; a later manager removes itself. Bilingual texts written in code pick by
// `mLanguage` too.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <string_view>

enum class Language : int { English = 0, Chinese = 1 };

class LanguageManager : public engine::Component {
public:
    static Language mLanguage; // English until a manager chooses
    // Whether a manager has taken charge in this run (it lives until the engine ends).
    static bool isLoad() { return static_cast<bool>(instance); }

    // The language for a device language: "zh", "zh_CN", "zh-Hant-TW", "ZH_tw.UTF-8" are
    // Chinese; anything else, "" included, is English.
    static Language of(std::string_view deviceLanguage);

    // Every language picture, then every language text, of the loaded scenes shows mLanguage.
    static void ChangLanguge();

protected:
    void onWake() override;
    void onFrame() override; // the save-wiping key

private:
    static engine::Ref<LanguageManager> instance;

    void loadedEve();

    engine::Subscription sceneLoaded_;
};
