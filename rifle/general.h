#pragma once
// The mission's counters and their read-outs: score, cash, timer, the player's health bar and
// the distance to the target. Every 100 score pays 100 cash, and in the timed scenes health
// (index 2) or time (index 3) as well. It also shows the rifle model the player chose and runs
// the touch-sensitivity panel and the zoom slider's effect on the look pad.
//
// Build indices it knows: 2 timed with a health bar, 3 timed without, 6 with the counter box;
// the distance read-out runs from index 4 up, except 10 and 15.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class General : public engine::Component {
public:
    static inline General* Instance = nullptr;    // declared for callers; nothing sets it
    engine::Ref<engine::SceneObject> timegiven;   // "time given" notice
    engine::Ref<engine::SceneObject> healthGiven; // "health given" notice
    float bloodtimer = 1;                         // not read
    engine::Ref<engine::Image> HealthBar;         // filled to the player's health / 100
    engine::Ref<engine::Text> Scoring;
    engine::Ref<engine::Text> timerBox;
    engine::Ref<engine::Text> counterbox; // enabled at build index 6
    engine::Ref<engine::Text> cashtext;
    static inline int cash = 0;              // cash earned in this mission, paid out by the referee
    static inline int score = 0;             // kill score of this mission
    float timer = 0;                         // seconds, counted in the timed scenes
    int temp = 0;                            // not used
    engine::Ref<engine::SceneObject> Player; // the object tagged "Player", found at start
    int initialScore = 99;                   // the next score threshold minus one
    bool timeronce = false;                  // cleared at start and at every threshold
    float globaltimer = 2;                   // seconds a bonus notice stays up
    bool cashonce = false;
    engine::Ref<engine::SceneObject> Gun1, Gun2, Gun3, Gun4; // the four rifle models
    engine::Ref<engine::Text> DistanceToTarget;
    float DtoTarget = 0; // last measured distance to Enemy
    engine::Ref<engine::SceneObject> Enemy;
    engine::Ref<engine::SceneObject> Ruler;    // range scale beside the zoom slider
    engine::Ref<engine::Image> Zoomer;         // the zoom slider's image; its scroll bar is beside it
    engine::Ref<engine::SceneObject> Touchpad; // carries the look pad
    engine::Ref<engine::SceneObject> Zoomrect; // the zoom slider's area
    static inline bool Active = true;          // the sensitivity button is shown
    engine::Ref<engine::SceneObject> TouchSensitivityPanel;
    engine::Ref<engine::SceneObject> GunScript; // carries the current rifle
    engine::Ref<engine::SceneObject> SensButton;

    // The look pad's sensitivity while the scope is up: 5 below this slider value, 0.5 from it.
    static constexpr float FineZoomFrom = 0.18f;

    // Called by the zoom slider and the panel's buttons in the scene.
    void ZoomPanel();
    void OpenTouchPanel();
    void BackToGp();
    void SensbuttonOff();

private:
    void onStart() override;
    void onFrame() override;

    void showNoticeFor(engine::SceneObject* notice);
    void payThreshold();
    void setPadSensitivity(float sensitivity);
};
