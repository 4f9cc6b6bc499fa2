/*
 * Adds up game time and copies the shared bonus to a text until missionOver holds. The clock
 * advances in onFrame, while the read-out is a routine started whenever the component is enabled.
 * Paying out cash and the counting sound are separate messages that do not touch the clock.
 */
#include "rifle/level_timer.h"

#include "core/pref_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/text.h"
#include "rifle/gui_script.h"

#include <string>

REGISTER_COMPONENT(LevelTimer,
                   FIELD(timer),
                   FIELD(once),
                   FIELD(timeronce),
                   FIELD(timerbonus),
                   FIELD(totalreward),
                   FIELD(temp),
                   FIELD(countaudio),
                   FIELD(audioonce),
                   FIELD(delay),
                   MESSAGE(ScoreShow),
                   MESSAGE(CountSoundOn),
                   MESSAGE(CountSoundOff));

namespace {
constexpr float BonusRefreshSeconds = 0.1f;

// Gives null for an unset carrier as well as for one without a source, so the sound messages then
// do nothing.
engine::AudioSource* sourceOn(engine::SceneObject* carrier) {
    return carrier ? carrier->getComponent<engine::AudioSource>() : nullptr;
}
} // namespace

bool LevelTimer::missionOver() {
    return GuiScript::completed && GuiScript::failed;
}

void LevelTimer::onStart() {
    engine().time().setScale(1);
    timer = 0;
    // Static, so it would otherwise carry over from the mission before.
    bonus = 0;
    levelcompletecash = 25;
    once = false;
    timeronce = false;
    audioonce = false;
    temp = 0;
    delay = 3;
    instance = this;
}

void LevelTimer::onDestroy() {
    // A newer timer may have taken over `instance` already; its claim must not be erased.
    if (instance == this) instance = nullptr;
}

void LevelTimer::onEnable() {
    startRoutine(showBonus());
}

engine::Routine LevelTimer::showBonus() {
    while (!missionOver()) {
        co_await engine::waitSeconds(BonusRefreshSeconds);
        if (engine::Text* text = timerbonus.get()) text->text = std::to_string(bonus);
        // The extra frame makes each round slightly longer than BonusRefreshSeconds.
        co_await engine::nextFrame();
    }
}

void LevelTimer::onFrame() {
    if (!missionOver()) timer += engine().time().delta();
}

void LevelTimer::ScoreShow() {
    engine().log().info("ScoreActive");
    engine::PrefStore& prefs = engine().prefs();
    // Adds to the stored cash, counted as 0 if there is none yet, so every call pays again.
    prefs.setInt(PrefKeys::cash.name, prefs.getInt(PrefKeys::cash.name, 0) + totalcash);
    prefs.save();
}

void LevelTimer::CountSoundOn() {
    if (engine::AudioSource* source = sourceOn(countaudio.get())) source->play();
}

void LevelTimer::CountSoundOff() {
    if (engine::AudioSource* source = sourceOn(countaudio.get())) source->stop();
}
