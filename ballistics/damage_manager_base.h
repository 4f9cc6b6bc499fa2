#pragma once
// What the three death handlers share: a character's hit points and the swap for a ragdoll in
// the same pose when they run out. The handlers differ only in a row of this table:
//
//   class           vehicle missions                   after the death
//   DamageManager   scene named Level6/10/13/17        completes by build index, score +10, referee
//   DamageManager2  build index 9, 13, 16 or 20        logs the score, referee
//   DamageManager3  build index 9, 13, 16 or 20        score +20, referee
//
// In a vehicle mission the ragdoll rides the character's `car` and is gone after 0.5 s,
// elsewhere after 5 s; the character itself goes inactive at once and is destroyed after 1 s.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"

#include <vector>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

class DamageManagerBase : public engine::Component {
public:
    ~DamageManagerBase() override = 0;

    std::vector<engine::TemplateRef> deadbody; // ragdoll templates; a hit part's suffix picks one
    std::vector<engine::SoundRef> hitsound;    // declared; not used
    int hp = 100;
    float distancedamage = 0;                // distance of the shot that last damaged the character
    engine::Ref<engine::SceneObject> car;    // the vehicle the character rides
    engine::Ref<engine::SceneObject> ragdog; // the ragdoll made in a vehicle mission

    static constexpr float RagdollSeconds = 5;
    static constexpr float VehicleRagdollSeconds = 0.5f;
    static constexpr float CharacterSeconds = 1; // before the dead character's object goes

    // A hit; the death follows from the frame's check. The push is not needed.
    void ApplyDamage(int damage, engine::Vec3 velosity, float distance);
    // A hit that kills at once with the dead body `suffix` when it takes the hit points.
    virtual void ApplyDamage(int damage, engine::Vec3 velosity, float distance, int suffix);
    // The swap for ragdoll `suffix`, then AfterDead. A suffix outside `deadbody` swaps nothing
    // and leaves the character standing; the frame's check then completes the death.
    void Dead(int suffix);
    void AfterDead(int suffix);

    // Gives `dst` the world pose of `src`, then each child of `dst` that of the child of `src`
    // with the same name, down the tree. Bones only the ragdoll has keep the template's pose.
    static void CopyTransformsRecurse(const engine::Transform& src, engine::SceneObject& dst);

protected:
    enum class VehicleTest { SceneName, BuildIndex };
    enum class AfterDeath { CompleteByIndexAndScore10, LogScore, Score20 };
    DamageManagerBase(VehicleTest vehicleTest, AfterDeath afterDeath, int& score)
        : vehicleTest_(vehicleTest), afterDeath_(afterDeath), score_(score) {}

    void onStart() override;
    void onFrame() override;

private:
    bool inVehicleMission() const;
    void swapForRagdoll(const engine::TemplateRef& body);

    VehicleTest vehicleTest_;
    AfterDeath afterDeath_;
    int& score_; // the class's own Score
};
