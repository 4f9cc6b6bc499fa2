#include "app/autoplay_marksman.h"

#include "ballistics/as_bullet.h"
#include "ballistics/hit_parts.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace math = engine::math;
using engine::Vec3;

namespace {

constexpr int LookAgainFrames = 30;  // a scene without a rifle yet (it is still starting)
constexpr float Steady = 0.8f;       // share of the aiming error a frame's drag takes out
constexpr float ViewSpan = 6;        // world units the scope should span at the target
constexpr float SearchShare = 0.35f; // an aim further off than this share of the view zooms out
constexpr float OnTheMark = 0.4f;    // share of the wounding part's radius the aim may be off
constexpr float Smoothing = 0.25f;   // of a frame's measured velocity in the kept one
constexpr int GiveUpFrames = 120;    // frames ready to fire without a clear shot: try someone else
const Vec3 Torso{0, 1.2f, 0};        // aim point of a person without hit parts, above its feet
// The rifle's states (gunState) the hands wait on.
constexpr int RifleReady = 0;
constexpr int ReloadDue = 3; // and 4, reloading: the rifle lowers the scope itself

float angleBetween(Vec3 a, Vec3 b) {
    const float la = math::length(a), lb = math::length(b);
    if (!(la > 0) || !(lb > 0)) return 0;
    return std::acos(std::clamp(math::dot(a, b) / (la * lb), -1.0f, 1.0f));
}

float wrapDegrees(float d) {
    while (d > 180)
        d -= 360;
    while (d < -180)
        d += 360;
    return d;
}

float yawOf(Vec3 d) {
    return std::atan2(d.x, d.z) * math::Rad2Deg;
}

float pitchOf(Vec3 d) {
    return std::atan2(d.y, std::hypot(d.x, d.z)) * math::Rad2Deg;
}

Vec3 centreOf(const engine::Collider& c) {
    return c.transform().transformPoint(c.center);
}

float radiusOf(const engine::Collider& c) {
    const engine::Collider::Shape s = c.shape();
    return s.kind == engine::Collider::Shape::Kind::Box ? std::min({s.size.x, s.size.y, s.size.z}) / 2
                                                        : s.radius;
}

} // namespace

Gun* AutoplayMarksman::takeRifle() {
    if (GunHanddle* holder = holder_.get()) {
        Gun* gun = holder->CurrentGun.get();
        if (gun && flightOf_ != gun) {
            flightOf_ = gun;
            flight_.emplace(e_, gun->Bullets);
        }
        if (gun) return gun;
    }
    if (lookAgainIn_-- > 0) return nullptr;
    lookAgainIn_ = LookAgainFrames;
    GunHanddle* holder = e_.findComponent<GunHanddle>();
    if (!holder || !holder->CurrentGun) return nullptr;
    holder_ = holder;
    rules_.scan(e_);
    target_ = {};
    flightOf_ = nullptr;
    return takeRifle();
}

void AutoplayMarksman::play() {
    Gun* gun = takeRifle();
    GunHanddle* holder = holder_.get();
    const engine::Camera* view = gun ? gun->NormalCamera.get() : nullptr;
    // While the bullet camera films, the player's view is away: hands wait.
    if (!holder || !view || !view->enabled() || !view->object().activeInHierarchy()) {
        thumb_.lift();
        return;
    }
    const Vec3 eye = view->transform().position();
    const Vec3 forward = view->transform().forward();
    if (!choose(eye, forward)) {
        thumb_.lift();
        return;
    }
    follow();
    aimAndFire(*holder, *gun, *view, eye, forward);
}

bool AutoplayMarksman::choose(Vec3 eye, Vec3 forward) {
    rules_.collect(e_, wanted_, gunmen_);
    auto listed = [&](const engine::SceneObject* p) {
        return std::find(wanted_.begin(), wanted_.end(), p) != wanted_.end() ||
               std::find(gunmen_.begin(), gunmen_.end(), p) != gunmen_.end();
    };
    engine::SceneObject* current = target_.root.get();
    const bool givenUp = target_.blockedFrames >= GiveUpFrames;
    if (current && listed(current) && !givenUp) return true;

    // The mission's own targets first; gunmen shooting at the player when there are none, or
    // when the target has given no clear shot for a while. Of those, the one nearest the view.
    engine::SceneObject* best = nullptr;
    float bestAngle = std::numeric_limits<float>::infinity();
    auto consider = [&](const std::vector<engine::SceneObject*>& people) {
        for (engine::SceneObject* p : people) {
            if (p == current && wanted_.size() + gunmen_.size() > 1) continue;
            const float angle = angleBetween(forward, p->transform().position() - eye);
            if (angle < bestAngle) {
                bestAngle = angle;
                best = p;
            }
        }
    };
    consider(wanted_);
    if (!best || givenUp) consider(gunmen_);
    if (!best) {
        target_ = {};
        return false;
    }
    if (best == current) {
        target_.blockedFrames = 0;
        return true;
    }
    target_ = {};
    target_.root = best;
    for (const Hit_Head* part : best->getComponentsInTree<Hit_Head>())
        if (auto* c = part->getComponent<engine::Collider>(); c && !target_.head) target_.head = c;
    float widest = 0;
    for (const Hit_Body* part : best->getComponentsInTree<Hit_Body>())
        if (auto* c = part->getComponent<engine::Collider>(); c && radiusOf(*c) > widest) {
            widest = radiusOf(*c);
            target_.chest = c;
        }
    return true;
}

void AutoplayMarksman::follow() {
    // The feet move along the person's path; the bones bob with the gait, so the lead comes from
    // the feet.
    const Vec3 feet = target_.root->transform().position();
    const float dt = e_.time().delta();
    if (target_.tracked && dt > 0)
        target_.velocity = math::lerp(target_.velocity, (feet - target_.lastFeet) / dt, Smoothing);
    target_.lastFeet = feet;
    target_.tracked = true;
}

void AutoplayMarksman::aimAndFire(GunHanddle& holder, Gun& gun, const engine::Camera& view, Vec3 eye,
                                  Vec3 forward) {
    const bool headFirst = target_.head && (!target_.chest || !target_.chestNow);
    const engine::Collider* part = headFirst ? target_.head.get() : target_.chest.get();
    const Vec3 point = part ? centreOf(*part) : target_.root->transform().transformPoint(Torso);
    const float radius = part ? radiusOf(*part) : 0.15f;

    float flight = 0;
    const Vec3 aim = flight_->aimPoint(eye, point, target_.velocity, e_.time().delta(), flight);
    const Vec3 want = aim - eye;

    // The thumb takes out most of the error each frame.
    if (const float perPixel = thumb_.degreesPerPixel(view.fieldOfView); perPixel > 0) {
        const float yaw = wrapDegrees(yawOf(want) - yawOf(forward));
        const float pitch = pitchOf(want) - pitchOf(forward);
        thumb_.drag({yaw / perPixel * Steady, -pitch / perPixel * Steady});
    }

    // The scope up, magnified so that the target's surroundings fill it; wider while searching.
    const float off = angleBetween(forward, want) * math::Rad2Deg;
    const float distance = math::length(want);
    if (!gun.Zooming && gun.gunState < ReloadDue) holder.Zoom();
    const float span = 2 * std::atan(ViewSpan / 2 / std::max(distance, 1.0f)) * math::Rad2Deg;
    int index = 0;
    for (int i = 0; i < static_cast<int>(gun.ZoomFOVLists.size()); ++i)
        if (gun.ZoomFOVLists[static_cast<std::size_t>(i)] >= span) index = i;
    if (off > view.fieldOfView * SearchShare) index = std::min(index, gun.IndexZoom - 1);
    if (index > gun.IndexZoom) holder.ZoomAdjust(1);
    if (index < gun.IndexZoom && gun.IndexZoom > 0) holder.ZoomAdjust(-1);

    const bool onTheMark = off * math::Deg2Rad < OnTheMark * radius / std::max(distance, 1.0f);
    if (!onTheMark || !gun.Zooming || !rifleReady(gun) || bulletInFlight()) return;
    const bool leading = math::length(target_.velocity) * flight > radius / 2;
    if (!flight_->clearShot(eye, forward, flight, *target_.root, leading)) {
        // Someone or something is in the way of this part: try the other one, then someone else.
        ++target_.blockedFrames;
        target_.chestNow = !target_.chestNow;
        return;
    }
    holder.Shoot();
    ++shots_;
    target_.blockedFrames = 0;
}

bool AutoplayMarksman::rifleReady(const Gun& gun) const {
    return gun.Active && gun.gunState == RifleReady && gun.AmmoIn >= 1 &&
           e_.time().now() > gun.timefire + gun.FireRate;
}

bool AutoplayMarksman::bulletInFlight() const {
    for (const AS_Bullet* bullet : e_.live<AS_Bullet>())
        if (!bullet->destroyed) return true;
    return false;
}
