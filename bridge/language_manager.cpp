/*
 * Chooses the run's language on waking and applies it again after each scene load. The scene
 * manager's loaded event leads through loadedEve to ChangLanguge, which hands the shared mLanguage
 * to the picture and text components. A key check each frame can also wipe the saved preferences.
 */
#include "bridge/language_manager.h"

#include "bridge/language_image_component.h"
#include "bridge/language_text_component.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/platform/pref_store.h"

#include <algorithm>
#include <cctype>
#include <string>

Language LanguageManager::mLanguage = Language::English;
engine::Ref<LanguageManager> LanguageManager::instance;

Language LanguageManager::of(std::string_view deviceLanguage) {
    // "zh-Hant-TW" is cut at the first "-" to "zh"; without a separator the position is npos and
    // substr takes the whole text.
    std::size_t end = deviceLanguage.find_first_of("-_.@");
    std::string primary(deviceLanguage.substr(0, end));
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(primary.begin(), primary.end(), primary.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return primary == "zh" ? Language::Chinese : Language::English;
}

void LanguageManager::onWake() {
    // Returning here keeps a duplicate from choosing the language again or listening for loads.
    if (instance && instance.get() != this) {
        engine().destroy(object());
        return;
    }
    instance = this;
    engine().keepAcrossLoads(object());
    mLanguage = of(engine().config().language);
    sceneLoaded_ = engine().scenes().loaded.listen([this](engine::Scene&) { loadedEve(); });
}

void LanguageManager::loadedEve() {
    ChangLanguge();
}

void LanguageManager::ChangLanguge() {
    engine::Engine& e = engine::Engine::current();
    // Passing true includes inactive objects, so hidden ones are already right when shown.
    for (LanguageImageComponent* image : e.findComponents<LanguageImageComponent>(true))
        image->ChangLanguage(mLanguage);
    for (LanguageTextComponent* text : e.findComponents<LanguageTextComponent>(true))
        text->ChangLanguage(mLanguage);
}

void LanguageManager::onFrame() {
    // Wiping every save is a developer's reset: it takes Ctrl+Shift+R, so that a stray R
    // cannot lose a player's progress.
    const engine::Input* input = engine().module<engine::Input>();
    if (!input || !input->keyPressed("r")) return;
    bool ctrl = input->keyHeld("left ctrl") || input->keyHeld("right ctrl");
    bool shift = input->keyHeld("left shift") || input->keyHeld("right shift");
    if (!ctrl || !shift) return;
    engine().prefs().eraseAll();
    engine().prefs().save();
    engine().log().plain("所有存档已清除");
}

REGISTER_COMPONENT(LanguageManager);
