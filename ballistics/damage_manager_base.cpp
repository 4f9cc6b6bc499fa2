/*
 * Wears down a character's hit points and replaces it with a posed ragdoll when they are gone.
 * Both ApplyDamage overloads lower `hp`; the one with a suffix goes straight on to Dead, while
 * onFrame picks up a death still open and draws a body at random. Dead makes the ragdoll, retires
 * the character and ends in AfterDead, which settles score and mission.
 */
#include "ballistics/damage_manager_base.h"

#include "ballistics/damage_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/data/scene_manager.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"

#include <algorithm>
#include <array>
#include <string_view>

REGISTER_COMPONENT(DamageManagerBase,
                   FIELD(deadbody),
                   FIELD(hitsound),
                   FIELD(hp),
                   FIELD(distancedamage),
                   FIELD(car),
                   FIELD(ragdog));

namespace {
constexpr std::array<std::string_view, 4> VehicleSceneNames{"Level6", "Level10", "Level13", "Level17"};
// Each index is the number in the scene name above plus 3 (Level6 and 9, Level17 and 20). A
// handler consults only one of the lists, so a mission entered in one alone would split the
// handlers.
constexpr std::array<int, 4> VehicleBuildIndices{9, 13, 16, 20};
} // namespace

// Pure virtual, yet it needs a body because the derived destructors call it.
DamageManagerBase::~DamageManagerBase() = default;

void DamageManagerBase::onStart() {
    // A reference to the class's static, so one handler starting resets it for all of its class.
    score_ = 0;
}

void DamageManagerBase::onFrame() {
    if (hp > 0) return;
    const int count = static_cast<int>(deadbody.size());
    // Without a dead body the character still dies, once: it goes without a ragdoll.
    Dead(count > 0 ? engine().random().range(0, count) : -1);
}

void DamageManagerBase::ApplyDamage(int damage, engine::Vec3 /*velosity*/, float distance) {
    // Later hits change nothing, so `distancedamage` keeps the distance of the killing shot.
    if (hp <= 0) return;
    distancedamage = distance;
    hp -= damage;
}

void DamageManagerBase::ApplyDamage(int damage, engine::Vec3 velosity, float distance, int suffix) {
    // Needed besides the check in the other overload: without it a hit on a character with none
    // left would still reach Dead below.
    if (hp <= 0) return;
    ApplyDamage(damage, velosity, distance);
    if (hp <= 0) Dead(suffix);
}

bool DamageManagerBase::inVehicleMission() const {
    const engine::SceneManager& scenes = engine().scenes();
    if (vehicleTest_ == VehicleTest::SceneName)
        return std::find(VehicleSceneNames.begin(), VehicleSceneNames.end(), scenes.activeName()) !=
               VehicleSceneNames.end();
    return std::find(VehicleBuildIndices.begin(), VehicleBuildIndices.end(), scenes.activeBuildIndex()) !=
           VehicleBuildIndices.end();
}

void DamageManagerBase::Dead(int suffix) {
    const bool valid = suffix >= 0 && suffix < static_cast<int>(deadbody.size());
    // A suffix no template answers leaves the character standing, unscored, when it has dead
    // bodies: the frame's check then completes the death once with a valid one.
    if (!valid && !deadbody.empty()) return;
    // Keeps a second call from making another ragdoll and scoring the same death twice.
    if (!object().activeSelf() || object().isDestroying()) return;
    if (valid) swapForRagdoll(deadbody[static_cast<std::size_t>(suffix)]);
    engine().destroy(object(), CharacterSeconds);
    object().setActive(false);
    AfterDead(suffix);
}

void DamageManagerBase::swapForRagdoll(const engine::TemplateRef& body) {
    const engine::Transform& t = transform();
    const bool vehicle = inVehicleMission();
    engine::SceneObject* ragdoll = engine().scenes().instantiate(body, t.position(), t.rotation());
    if (!ragdoll) return;
    if (vehicle) {
        ragdog = ragdoll;
        if (car) ragdoll->setParent(car.get());
    }
    // Comes after the parenting because it writes world poses, which then hold whatever the parent
    // is.
    CopyTransformsRecurse(t, *ragdoll);
    engine().destroy(*ragdoll, vehicle ? VehicleRagdollSeconds : RagdollSeconds);
}

void DamageManagerBase::CopyTransformsRecurse(const engine::Transform& src, engine::SceneObject& dst) {
    engine::Transform& to = dst.transform();
    // Parent before children: moving it afterwards would carry them out of their copied poses.
    to.setPosition(src.position());
    to.setRotation(src.rotation());
    const engine::SceneObject& from = src.object();
    for (const std::unique_ptr<engine::SceneObject>& child : dst.childList()) {
        for (const std::unique_ptr<engine::SceneObject>& match : from.childList())
            if (match->name() == child->name()) {
                CopyTransformsRecurse(match->transform(), *child);
                // Among children of the same name the first one found gives the pose.
                break;
            }
    }
}

void DamageManagerBase::AfterDead(int /*suffix*/) {
    switch (afterDeath_) {
    case AfterDeath::CompleteByIndexAndScore10:
        if (std::optional<int> needed = DamageManager::scoreToComplete(engine().scenes().activeBuildIndex());
            needed && General::score >= *needed)
            GuiScript::completed = true;
        // Added after the test above: at build index 12 (threshold 30) kills from a score of 0
        // find 0, 10, 20 and 30, so the fourth completes.
        General::score += 10;
        break;
    case AfterDeath::LogScore:
        engine().log().info("Total Score{}", General::score);
        break;
    case AfterDeath::Score20:
        General::score += 20;
        break;
    }
    // Called last, when the score and `completed` already include this death.
    if (GuiScript* referee = GuiScript::Instance) referee->ComlpleteFuction();
}
