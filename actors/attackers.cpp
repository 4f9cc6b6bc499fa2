/*
 * Steps a gunman through range, shot timer and pose each frame, then compares the shared kill
 * score with a table keyed by build index. `attack` is static, so the gunmen share one flag and
 * the last one updated decides it.
 */
#include "actors/attackers.h"

#include "actors/mover.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"

#include <array>

REGISTER_COMPONENT(Attackers,
                   BASE(GunmanBase));

namespace {
struct WinScore {
    int buildIndex;
    int score;
};
constexpr std::array<WinScore, 5> WinScores{{
    {10, 100},
    {12, 30},
    {13, 200},
    {15, 100},
    {19, 100},
}};
} // namespace

std::optional<int> Attackers::scoreToComplete(int buildIndex) {
    for (const WinScore& w : WinScores)
        if (w.buildIndex == buildIndex) return w.score;
    return std::nullopt;
}

void Attackers::onStart() {
    if (engine().scenes().activeBuildIndex() == MoverHeldBuildIndex)
        if (engine::SceneObject* model = enemy.get())
            if (auto* mover = model->getComponent<Mover>()) mover->setEnabled(false);
    free = false;
    attack = false;
    GunmanBase::onStart();
}

void Attackers::onFrame() {
    distance = distanceToPlayer();
    // `fire` was decided on the previous frame, so the first shot comes a frame after the player
    // is found in range. Out of range this block is skipped and the timer keeps its remainder.
    if (fire) {
        if (fireTimer >= 0) fireTimer -= engine().time().delta();
        if (fireTimer <= 0) {
            fireTimer = fireRate;
            shoot();
        }
    }
    attack = distance <= distanceToShoot;
    fire = attack;
    face(attack ? "FireGun" : "RunForward");
    // In build index 12 a score of 30 sets `completed`; an index without a table entry, such as
    // 14, gives no value and skips the test.
    if (std::optional<int> needed = scoreToComplete(engine().scenes().activeBuildIndex());
        needed && General::score >= *needed)
        GuiScript::completed = true;
}
