/*
 * Counts up after the first shot towards a distance measured once at the start, and shows the
 * count in a text. Each frame checks the win, then advances the counter, then refreshes the text,
 * so the text shows the value of the same frame. The row decides how many soldiers play along and
 * whether the shot resets the counter.
 */
#include "missions/bullet_distance_counter.h"

#include "actors/actor_parts.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/widgets/text.h"
#include "missions/script_parts.h"
#include "rifle/gun.h"

#include <array>
#include <cstdio>

REGISTER_COMPONENT(Leve1_part2,
                   FIELD(target),
                   FIELD(Bullet),
                   FIELD(player),
                   FIELD(distance),
                   FIELD(distancetraveled),
                   FIELD(initial),
                   FIELD(bulletdistance));
REGISTER_COMPONENT(Level4_Part2,
                   FIELD(target),
                   FIELD(Bullet),
                   FIELD(player),
                   FIELD(soldier),
                   FIELD(distance),
                   FIELD(distancetraveled),
                   FIELD(initial),
                   FIELD(bulletdistance),
                   FIELD(once));
REGISTER_COMPONENT(Level6_Part2,
                   FIELD(target),
                   FIELD(Bullet),
                   FIELD(player),
                   FIELD(soldier),
                   FIELD(soldier2),
                   FIELD(distance),
                   FIELD(distancetraveled),
                   FIELD(initial),
                   FIELD(bulletdistance),
                   FIELD(once));

using namespace mission_script;

BulletDistanceCounter::~BulletDistanceCounter() = default;

void BulletDistanceCounter::playSoldiers(const char* clip) {
    const std::array<engine::SceneObject*, 2> soldiers{soldier.get(), soldier2.get()};
    // The row's count may not exceed the two entries here; with 0 nobody plays.
    for (int i = 0; i < row_.soldiers; ++i)
        playOn(soldiers[i], clip);
}

void BulletDistanceCounter::begin() {
    if (row_.startsSlowMotion) engine().time().setScale(StartTimeScale);
    measure(target.get(), player.get(), distance);
    if (!row_.restartsAtShot) return;
    playSoldiers("Idle");
    once = false;
}

void BulletDistanceCounter::step() {
    winAt(row_.winScore);
    if (Gun::shot) {
        // `once` keeps this to a single frame; without it the counter would return to 0 on every
        // frame.
        if (row_.restartsAtShot && !once) {
            once = true;
            initial = 0;
            playSoldiers("IdleAim");
        }
        // Tested before adding, so the counter may end past distance: at 99.9 of 100, a normal
        // frame of 0.02 s adds 0.2 and it stops at 100.1.
        if (initial <= distance) {
            engine::Time& time = engine().time();
            initial += time.delta() * (time.scale() < SlowMotionBelow ? SlowMotionRate : NormalRate);
        }
    }
    showCounter();
}

void BulletDistanceCounter::showCounter() {
    engine::Text* shown = bulletdistance.get();
    // shown_ starts at -1, so a counter at 0 is still written the first time; after that an
    // unchanged value costs no formatting.
    if (!shown || initial == shown_) return;
    shown_ = initial;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", initial);
    shown->text = digits; // short enough to stay in the string's own storage
}

void BulletDistanceCounter::appendTargets(std::vector<engine::SceneObject*>& out) const {
    appendPeopleIn(target.get(), out);
}
