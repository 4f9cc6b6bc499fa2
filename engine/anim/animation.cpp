/*
 * Blends the playing clip states of an object into one pose a frame. The play calls change flags,
 * weights and the queue; the work happens in advance(), which fades, steps, starts a queued state,
 * writes the pose, halts ended states and sends events, in that order. States share one list of
 * targets: each curve holds an index into it, and writePose() sums weighted values there before
 * dividing by the weights. The last part keeps a sphere around the shapes under the object, which
 * seenBy() tests against the cameras.
 */
#include "engine/anim/animation.h"

#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"
#include "engine/core/mesh_shape.h"
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>
#include <limits>

REGISTER_COMPONENT(engine::Animation,
                   FIELD(clips),
                   FIELD(defaultClip),
                   FIELD(playAutomatically),
                   FIELD(animateWhenHidden));

namespace engine {

// ---- states ----

ClipState* Animation::state(std::string_view name) {
    // Loading first lets a path just appended to clips be found by name without waiting for a
    // frame.
    loadNewClips();
    for (const auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

const std::vector<std::unique_ptr<ClipState>>& Animation::states() {
    loadNewClips();
    return states_;
}

ClipState* Animation::addClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) {
        engine().log().fail("Animation on '{}': addClip was given no clip", object().name());
        return nullptr;
    }
    // The name is copied while clip still holds the pointer, since the next line moves it away.
    if (name.empty()) name = clip->name;
    return addState(std::move(clip), std::move(name), "");
}

void Animation::loadNewClips() {
    // clipsLoaded_ is a cursor that moves forward. With three entries loaded and a fourth
    // appended, index 3 alone is read; changing an entry before the cursor has no effect.
    if (clipsLoaded_ >= clips.size()) return;
    ClipLibrary& library = AnimationSystem::of(engine()).clips();
    while (clipsLoaded_ < clips.size()) {
        // The cursor moves on before the load is tried, so a path that fails is logged once and
        // not tried again every frame.
        const std::string& path = clips[clipsLoaded_++];
        std::string error;
        std::shared_ptr<const AnimationClip> clip = library.clip(path, error);
        if (!clip) {
            engine().log().fail("Animation on '{}': clip '{}' left out: {}", object().name(), path, error);
            continue;
        }
        addState(clip, clip->name, path);
    }
}

// Keeps the state's targets_ parallel to its clip's curves, one index per curve, because
// writePose() walks both with the same counter.
ClipState* Animation::addState(std::shared_ptr<const AnimationClip> clip, std::string name,
                               std::string path) {
    for (const auto& s : states_)
        if (s->name() == name) {
            engine().log().fail("Animation on '{}': two clips make a state '{}'; the later one{} is left out",
                                object().name(), name, path.empty() ? "" : " ('" + path + "')");
            return nullptr;
        }
    auto s = std::make_unique<ClipState>(std::move(name), std::move(path), std::move(clip));
    std::string missing;
    for (const ClipCurves& c : s->clip().curves) {
        // Targets are shared by path: two states that key "Spine" must add into the same sums, or
        // the later one would overwrite the earlier instead of blending with it.
        auto known =
            std::find_if(targets_.begin(), targets_.end(), [&](const Target& t) { return t.path == c.path; });
        if (known != targets_.end()) {
            s->targets_.push_back(static_cast<int>(known - targets_.begin()));
            continue;
        }
        SceneObject* o = c.path.empty() ? &object() : object().findChild(c.path);
        if (!o) {
            missing += (missing.empty() ? "'" : ", '") + c.path + "'";
            // The -1 holds the curve's place in the parallel list; without it the indices of later
            // curves would shift onto the wrong objects.
            s->targets_.push_back(-1);
            continue;
        }
        targets_.push_back({c.path, o});
        s->targets_.push_back(static_cast<int>(targets_.size() - 1));
    }
    if (!missing.empty())
        engine().log().fail(
            "Animation on '{}': state '{}' keys {}, not found under it; those curves are skipped",
            object().name(), s->name(), missing);
    // States are held by pointer, so the addresses kept in queue_ and current_ survive growth of
    // this vector.
    states_.push_back(std::move(s));
    return states_.back().get();
}

// ---- playing ----

ClipState* Animation::find(std::string_view name, const char* caller) {
    ClipState* s = state(name);
    if (!s) engine().log().fail("Animation on '{}': {}('{}'): no such state", object().name(), caller, name);
    return s;
}

bool Animation::play(std::string_view name) {
    ClipState* s = find(name, "play");
    if (!s) return false;
    queue_.clear();
    start(*s);
    return true;
}

bool Animation::crossFade(std::string_view name, float fadeSeconds) {
    ClipState* s = find(name, "crossFade");
    if (!s) return false;
    // Written as a negated comparison so that NaN also lands here, along with zero, negative and
    // infinite times. play() clears the queue itself.
    if (!(fadeSeconds > 0) || !std::isfinite(fadeSeconds)) return play(name);
    queue_.clear();
    for (const auto& other : states_)
        if (other.get() != s && other->playing_) beginFade(*other, 0, fadeSeconds);
    // A state that is already playing keeps its time and weight, so the fade picks it up where it
    // is.
    if (!s->playing_ || s->ended_) {
        halt(*s);
        s->playing_ = true;
    }
    beginFade(*s, 1, fadeSeconds);
    current_ = s;
    return true;
}

bool Animation::playQueued(std::string_view name) {
    ClipState* s = find(name, "playQueued");
    if (!s) return false;
    if (!isPlaying())
        start(*s);
    else
        queue_.push_back(s);
    return true;
}

void Animation::stop() {
    for (const auto& s : states_)
        halt(*s);
    queue_.clear();
    current_ = nullptr;
}

void Animation::stop(std::string_view name) {
    if (ClipState* s = find(name, "stop")) halt(*s);
}

bool Animation::isPlaying(std::string_view name) {
    ClipState* s = state(name);
    return s && s->playing_;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->playing_; });
}

// A state queued behind itself arrives here with ended_ set when its Once pass finishes, and is
// reset to time 0. A looping one has not ended and goes on from its wrapped time.
void Animation::start(ClipState& s) {
    for (const auto& other : states_)
        if (other.get() != &s) halt(*other);
    if (!s.playing_ || s.ended_) halt(s);
    s.playing_ = true;
    s.weight_ = 1;
    s.fading_ = false;
    current_ = &s;
}

// Resets the state's own playback but leaves the pose, queue_ and current_ alone. current_ may
// therefore point at a halted state, which advance() takes as done. fresh_ makes the next step
// count an event at the very start.
void Animation::halt(ClipState& s) {
    s.playing_ = false;
    s.time_ = 0;
    s.weight_ = 0;
    s.fresh_ = true;
    s.passEnded_ = false;
    s.ended_ = false;
    s.fading_ = false;
}

void Animation::beginFade(ClipState& s, float to, float seconds) {
    s.fading_ = true;
    // Starting from the present weight avoids a jump: a fade in reversed at 0.4 falls from 0.4,
    // not from 1.
    s.fadeFrom_ = s.weight_;
    s.fadeTo_ = to;
    s.fadeLength_ = seconds;
    s.fadeElapsed_ = 0;
}

// ---- the frame ----

void Animation::onWake() {
    loadNewClips();
}

void Animation::onEnable() {
    sightKnown_ = false;
    AnimationSystem::of(engine()).join(*this);
}

void Animation::onDisable() {
    // The module lookup may give null, and then there is no system to leave.
    if (AnimationSystem* system = engine().module<AnimationSystem>()) system->leave(*this);
}

void Animation::onStart() {
    loadNewClips();
    // A behaviour that started first and already chose a state keeps its choice.
    if (!playAutomatically || states_.empty() || isPlaying()) return;
    if (defaultClip.empty()) {
        start(*states_.front());
        return;
    }
    // States are tried in the order they were made, so the first match by name or path wins.
    for (const auto& s : states_)
        if (s->name() == defaultClip || s->path() == defaultClip) {
            start(*s);
            return;
        }
    engine().log().fail("Animation on '{}': defaultClip '{}' is none of its states", object().name(),
                        defaultClip);
}

void Animation::advance(float dt, bool sample) {
    loadNewClips();
    // Events are copied here and sent last. A receiver may call play() or addClip(), which would
    // change states_ in the middle of the loops below.
    std::vector<DueEvent> due;
    for (const auto& s : states_) {
        s->passEnded_ = false;
        // Fading comes first, so a state whose fade out is complete is halted and not stepped.
        // Weights move even for a state that is not enabled, though its time stands still.
        fade(*s, dt);
        if (s->playing_ && s->enabled) step(*s, dt, due);
    }
    // A current state that was stopped by name also counts as done, so the queue does not wait on
    // it. One queued state starts per call, at time 0: time left over from the finished pass is
    // not carried into it.
    bool currentDone = !current_ || !current_->playing_ || current_->passEnded_;
    if (!queue_.empty() && currentDone) {
        ClipState* next = queue_.front();
        queue_.pop_front();
        start(*next);
    }
    // The pose is written before ended states are halted, because halting zeroes their weight and
    // their last pose would be lost. Halting still precedes the messages, so receivers see those
    // states as stopped.
    if (sample) writePose();
    for (const auto& s : states_)
        if (s->ended_) halt(*s);
    for (const DueEvent& e : due)
        object().message(e.message, e.arg);
}

void Animation::fade(ClipState& s, float dt) {
    if (!s.fading_) return;
    s.fadeElapsed_ += dt;
    // A fade from 0 to 1 over 0.25 s, stepped by 0.1 s, gives weights 0.4, 0.8 and then 1, as the
    // clamp stops the overshoot.
    float t = std::min(1.0f, s.fadeElapsed_ / s.fadeLength_);
    s.weight_ = math::lerp(s.fadeFrom_, s.fadeTo_, t);
    if (t < 1) return;
    s.fading_ = false;
    if (s.fadeTo_ == 0) halt(s);
}

void Animation::step(ClipState& s, float dt, std::vector<DueEvent>& due) {
    double before = s.time_;
    double after = before + static_cast<double>(dt) * s.speed;
    // With no movement, as at speed 0, fresh_ stays set, so an event at the start is still sent
    // once time moves.
    if (after == before) return;
    const AnimationClip& clip = *s.clip_;
    // Events are looked up with the raw end time, before it is wrapped. In a loop of length 1, 0.8
    // to 1.6 crosses the end; wrapped, it would read as 0.8 back to 0.6.
    if (!(s.fading_ && s.fadeTo_ == 0))
        for (const ClipEvent* e : clip.eventsPassed(s.wrap, before, after, s.fresh_))
            due.push_back({e->message, e->arg});
    s.fresh_ = false;
    const double length = clip.length;
    const double cycle = clip.cycle(s.wrap);
    switch (s.wrap) {
    case ClipWrap::Once:
    case ClipWrap::ClampForever: {
        bool atEnd = s.speed >= 0 ? after >= length : after <= 0;
        bool wasAtEnd = s.speed >= 0 ? before >= length : before <= 0;
        after = std::clamp(after, 0.0, length);
        // ClampForever reports the end of its pass once: at length 2, going from 1.9 to 2.1 sets
        // the flag and stores 2, and the next step finds it was at the end already.
        s.passEnded_ = atEnd && (!wasAtEnd || s.wrap == ClipWrap::Once);
        s.ended_ = atEnd && s.wrap == ClipWrap::Once;
        break;
    }
    case ClipWrap::Loop:
    case ClipWrap::PingPong:
        if (after >= cycle || after < 0) {
            s.passEnded_ = true;
            // fmod keeps the sign of its input, so backward play needs the addition: with a cycle
            // of 2, -0.3 becomes 1.7.
            after = std::fmod(after, cycle);
            if (after < 0) after += cycle;
        }
        break;
    }
    s.time_ = after;
}

void Animation::writePose() {
    for (Target& t : targets_) {
        t.position = t.scale = Vec3(0, 0, 0);
        // The sum starts from all zeros rather than the identity, which would pull every blend
        // towards no rotation.
        t.rotation = Quat(0, 0, 0, 0);
        t.positionWeight = t.rotationWeight = t.scaleWeight = 0;
    }
    bool any = false;
    for (const auto& s : states_) {
        float w = s->weight_;
        if (!s->playing_ || !s->enabled || !(w > 0)) continue;
        const AnimationClip& clip = *s->clip_;
        float at = clip.clipTime(s->wrap, s->time_);
        for (std::size_t i = 0; i < clip.curves.size(); ++i) {
            if (s->targets_[i] < 0) continue;
            const ClipCurves& c = clip.curves[i];
            Target& t = targets_[static_cast<std::size_t>(s->targets_[i])];
            if (!c.position.empty()) {
                t.position += w * sampleKeys(c.position, at, {});
                t.positionWeight += w;
            }
            if (!c.rotation.empty()) {
                Quat q = sampleKeys(c.rotation, at, {});
                // q and -q are one rotation: add the one on the side of the running sum.
                if (glm::dot(t.rotation, q) < 0) q = -q;
                t.rotation = t.rotation + q * w;
                t.rotationWeight += w;
            }
            if (!c.scale.empty()) {
                t.scale += w * sampleKeys(c.scale, at, {});
                t.scaleWeight += w;
            }
            any = true;
        }
    }
    // When no state contributed a curve, the transforms stay as they are and the bounds remain
    // valid.
    if (!any) return;
    boundsStale_ = true;
    for (const Target& t : targets_) {
        SceneObject* o = t.object.get();
        if (!o) continue;
        Transform& tr = o->transform();
        // Weights need not add up to 1: x of 1 at weight 0.5 and 4 at weight 0.25 sum to 1.5, and
        // dividing by 0.75 gives 2. Rotations are normalised instead, which removes the weight as
        // well.
        if (t.positionWeight > 0) tr.setLocalPosition(t.position / t.positionWeight);
        if (t.rotationWeight > 0 && glm::length(t.rotation) > 1e-6f)
            tr.setLocalRotation(glm::normalize(t.rotation));
        if (t.scaleWeight > 0) tr.setLocalScale(t.scale / t.scaleWeight);
    }
}

// ---- being seen ----

namespace {

constexpr int MeasureEvery = 4;        // looks between two measures of a posed hierarchy
constexpr float BoundsPadding = 1.25f; // for what a pose moves between two measures

// The most a matrix stretches any direction, near enough for bounding spheres.
float stretchOf(const Mat4& m) {
    // The first three columns are the images of the axes; a plain scale of (1, 3, 2) gives 3.
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

} // namespace

// Runs once, so shapes added afterwards take no part in the bounds. Each box becomes a sphere of
// half its diagonal: sides of 2, 4 and 4 give a radius of 3.
void Animation::findParts() {
    partsFound_ = true;
    for (const MeshShape* shape : object().getComponentsInTree<MeshShape>(true)) {
        const MeshData& mesh = shape->mesh();
        Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
        parts_.push_back({&shape->object(), (lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f});
    }
}

void Animation::measureBounds() {
    boundsStale_ = false;
    looksSinceMeasured_ = 0;
    // The box starts inside out so that the first shape sets both corners. With no shape shown it
    // stays so, and the return below keeps it from being used.
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    shownLayers_ = 0;
    for (const Part& p : parts_) {
        const SceneObject* o = p.object.get();
        if (!o || !o->activeInHierarchy()) continue;
        const Mat4& m = o->transform().localToWorld();
        const Vec3 centre = Vec3(m * Vec4(p.centre, 1));
        const float radius = p.radius * stretchOf(m);
        lo = glm::min(lo, centre - Vec3(radius));
        hi = glm::max(hi, centre + Vec3(radius));
        // The mask keeps the shift within 32 bits, as a longer one would be undefined.
        shownLayers_ |= 1u << (o->layer() & 31);
    }
    if (!shownLayers_) return;
    const Mat4& root = transform().localToWorld();
    // Stored in the root's space so the sphere follows the root without a new measure. A world
    // radius of 4 is padded to 5, a root scaled by 2 stores 2.5, and seenBy() multiplies it back
    // to 5. The floor prevents division by zero for a root scaled to nothing.
    boundsCentre_ = Vec3(glm::inverse(root) * Vec4((lo + hi) * 0.5f, 1));
    boundsRadius_ = glm::length(hi - lo) * 0.5f * BoundsPadding / std::max(stretchOf(root), 1e-6f);
}

bool Animation::seenBy(const std::vector<Camera::Sight>& sights) {
    if (!partsFound_) findParts();
    // Shapes move against the root only when poses are written, so the bounds of a hierarchy
    // left unposed still hold wherever its root has gone. A posed one is measured again every
    // few looks: the parts of a pose stay near where they were, and the bounds are padded.
    if (boundsStale_ && (++looksSinceMeasured_ >= MeasureEvery || !shownLayers_)) measureBounds();
    // With nothing to test, the answer is yes, so poses go on being written and each one makes the
    // bounds stale, which lets shapes switched on later be noticed.
    if (!shownLayers_) return true;
    const Mat4& root = transform().localToWorld();
    const Vec3 centre = Vec3(root * Vec4(boundsCentre_, 1));
    const float radius = boundsRadius_ * stretchOf(root);
    return std::any_of(sights.begin(), sights.end(),
                       [&](const Camera::Sight& s) { return s.mightSee(centre, radius, shownLayers_); });
}

} // namespace engine
