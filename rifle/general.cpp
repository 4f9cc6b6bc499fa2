/*
 * Turns the mission's score into cash and bonuses and keeps the on-screen figures current. Each
 * frame onFrame writes the read-outs, runs the bonus notice down, advances the timer and lets
 * payThreshold settle at most one score threshold. The counters cash and score are static, so
 * GuiScript reads them without a reference to this component when it judges and pays the mission.
 * The scene's buttons and slider call the public operations, which switch panels and set the look
 * pad's sensitivity. Widget references may be empty, and the step that needs one is then skipped.
 */
#include "rifle/general.h"

#include "core/pref_keys.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/input/touch_pad.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_bar.h"
#include "engine/widgets/text.h"
#include "rifle/gun.h"
#include "rifle/player_health_statics.h"
#include "rifle/rifle_on.h"

#include <cmath>
#include <string>

REGISTER_COMPONENT(General,
                   FIELD(timegiven),
                   FIELD(healthGiven),
                   FIELD(bloodtimer),
                   FIELD(HealthBar),
                   FIELD(Scoring),
                   FIELD(timerBox),
                   FIELD(counterbox),
                   FIELD(cashtext),
                   FIELD(timer),
                   FIELD(temp),
                   FIELD(Player),
                   FIELD(initialScore),
                   FIELD(timeronce),
                   FIELD(globaltimer),
                   FIELD(cashonce),
                   FIELD(Gun1),
                   FIELD(Gun2),
                   FIELD(Gun3),
                   FIELD(Gun4),
                   FIELD(DistanceToTarget),
                   FIELD(DtoTarget),
                   FIELD(Enemy),
                   FIELD(Ruler),
                   FIELD(Zoomer),
                   FIELD(Touchpad),
                   FIELD(Zoomrect),
                   FIELD(TouchSensitivityPanel),
                   FIELD(GunScript),
                   FIELD(SensButton),
                   MESSAGE(ZoomPanel),
                   MESSAGE(OpenTouchPanel),
                   MESSAGE(BackToGp),
                   MESSAGE(SensbuttonOff));

namespace {
constexpr int TimedWithHealth = 2;
constexpr int TimedWithoutHealth = 3;
constexpr int WithCounterBox = 6;
constexpr int FirstDistanceScene = 4;
constexpr int ThresholdStep = 100; // score between two bonuses
constexpr int ThresholdCash = 100;
constexpr float BonusHealthBelow = 75;
constexpr float BonusHealth = 25;
constexpr float BonusSeconds = 60;
constexpr float NoticeSeconds = 2;
constexpr float DistanceShown = 3; // the read-out shows three times the distance in world units
constexpr float CoarseSensitivity = 5;
constexpr float FineSensitivity = 0.5f;

bool showsDistance(int index) {
    return index >= FirstDistanceScene && index != 10 && index != 15;
}

void show(engine::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void setText(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// Whole units, halves away from zero, as the read-outs show them.
std::string noDecimals(float value) {
    return std::to_string(std::lround(value));
}
} // namespace

// Static counters outlive the component, so they are cleared here for each mission. The threshold
// initialScore is a plain member and is not touched: it begins at its default of 99 or at the
// value set in data.
void General::onStart() {
    Active = true;
    engine().time().setScale(1);
    cash = 0;
    cashonce = false;
    globaltimer = NoticeSeconds;
    timeronce = false;
    bloodtimer = 1;
    score = 0;
    Player = engine().findWithTag("Player");
    const int index = engine().scenes().activeBuildIndex();
    if (index == TimedWithHealth) {
        if (HealthBar) HealthBar->setEnabled(true);
        if (timerBox) timerBox->setEnabled(true);
        timer = 0;
    } else if (index == TimedWithoutHealth) {
        if (HealthBar) HealthBar->setEnabled(false);
        if (timerBox) timerBox->setEnabled(true);
        timer = 0;
    } else if (index == WithCounterBox) {
        if (counterbox) counterbox->setEnabled(true);
    }
    const int chosen = engine().prefs().getInt(PrefKeys::selectedgun.name, 0);
    const engine::Ref<engine::SceneObject>* models[] = {&Gun1, &Gun2, &Gun3, &Gun4};
    // A stored choice counts from 1 and the array from 0, so choice 3 shows models[2] and hides
    // the other three. With the default 0, or a number outside 1 to 4, the models stay as the
    // scene has them.
    if (chosen >= 1 && chosen <= 4)
        for (int i = 0; i < 4; ++i)
            show(models[i]->get(), i == chosen - 1);
    if (Zoomer)
        if (auto* slider = Zoomer->getComponent<engine::ScrollBar>()) slider->value = 0;
    setPadSensitivity(CoarseSensitivity);
}

void General::onFrame() {
    const int index = engine().scenes().activeBuildIndex();
    const float dt = engine().time().delta();
    if (showsDistance(index)) {
        // When either object is gone the last measured distance stays in DtoTarget, and the
        // read-out goes on showing it.
        if (Enemy && Player)
            DtoTarget = engine::math::distance(Player->transform().position(), Enemy->transform().position());
        // The factor is applied before rounding: 40.2 units become 120.6 and are shown as 121.
        setText(DistanceToTarget.get(), noDecimals(DtoTarget * DistanceShown));
    }
    setText(cashtext.get(), std::to_string(cash));
    engine::SceneObject* notice = index == TimedWithHealth      ? healthGiven.get()
                                  : index == TimedWithoutHealth ? timegiven.get()
                                                                : nullptr;
    // globaltimer runs only while the notice is up and is refilled when it goes down, so the next
    // notice gets its full 2 seconds. A threshold paid while the notice is still showing does not
    // lengthen it.
    if (notice && notice->activeSelf()) {
        globaltimer -= dt;
        if (globaltimer <= 0) {
            notice->setActive(false);
            globaltimer = NoticeSeconds;
        }
    }
    setText(timerBox.get(), noDecimals(timer));
    // Advanced after the text is written, so the box shows the time as it stood before this
    // frame's step.
    if (index == TimedWithHealth || index == TimedWithoutHealth) timer += dt;
    // With initialScore at 99, a score of 250 pays on this frame (250 > 99) and on the next (250 >
    // 199), then stops at 299: 200 cash in all. The health bar is filled after this call and shows
    // a bonus at once, while the cash text, written earlier, follows one frame later.
    if (score > initialScore) payThreshold();
    if (HealthBar) HealthBar->fillAmount = PlayerHealthStatics::health / 100;
    setText(Scoring.get(), std::to_string(score));
}

// One threshold a frame, so a jump over several pays them on the following frames.
void General::payThreshold() {
    timeronce = false;
    cashonce = true;
    cash += ThresholdCash;
    cashonce = false;
    const int index = engine().scenes().activeBuildIndex();
    // The limit keeps the bonus below a full bar: 74 becomes 99. At 75 or more the threshold still
    // pays its cash, but no health and no notice.
    if (index == TimedWithHealth && PlayerHealthStatics::health < BonusHealthBelow) {
        PlayerHealthStatics::health += BonusHealth;
        show(healthGiven.get(), true);
    } else if (index == TimedWithoutHealth) {
        timer += BonusSeconds;
        show(timegiven.get(), true);
    }
    // Moving the threshold up is what ends a payment; without it the same score would pay again on
    // each frame.
    initialScore += ThresholdStep;
}

void General::setPadSensitivity(float sensitivity) {
    if (!Touchpad) return;
    if (auto* pad = Touchpad->getComponent<engine::TouchPad>()) pad->sensitivity = sensitivity;
}

// Works only while the current rifle has its scope up, so moving the slider at other times leaves
// the pad's sensitivity and the ruler alone.
void General::ZoomPanel() {
    Gun* gun = rifleOn(GunScript.get());
    if (!gun || !gun->Zooming) return;
    float sensitivity = CoarseSensitivity;
    auto* slider = Zoomer ? Zoomer->getComponent<engine::ScrollBar>() : nullptr;
    // A missing slider counts as 0, which selects the coarse sensitivity.
    const float value = slider ? slider->value : 0;
    if (value == 1 || value >= FineZoomFrom) sensitivity = FineSensitivity;
    setPadSensitivity(sensitivity);
    engine().log().info("TouychpadSensitivity{}", sensitivity);
    show(Ruler.get(), Zoomer && Zoomer->enabled());
}

void General::OpenTouchPanel() {
    show(TouchSensitivityPanel.get(), true);
    show(Zoomrect.get(), false);
}

void General::BackToGp() {
    show(TouchSensitivityPanel.get(), false);
    show(Zoomrect.get(), true);
}

// One button call serves both directions, with Active holding the side it is on. Going off swaps
// the button for the zoom area and the ruler; coming back hides the ruler again but leaves the
// zoom area as it is.
void General::SensbuttonOff() {
    if (Active) {
        Active = false;
        show(SensButton.get(), false);
        show(Zoomrect.get(), true);
        show(Ruler.get(), true);
    } else {
        Active = true;
        show(SensButton.get(), true);
        show(Ruler.get(), false);
    }
}
