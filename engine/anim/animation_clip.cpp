#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

template <class T, class Blend>
T sampleWith(const std::vector<ClipKey<T>>& keys, float time, T fallback, Blend blend) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const ClipKey<T>& k) { return t < k.time; });
    auto before = after - 1;
    float t = (time - before->time) / (after->time - before->time);
    return blend(before->value, after->value, t);
}

} // namespace

Vec3 sampleKeys(const std::vector<ClipKey<Vec3>>& keys, float time, Vec3 fallback) {
    return sampleWith(keys, time, fallback, [](Vec3 a, Vec3 b, float t) { return math::lerp(a, b, t); });
}

Quat sampleKeys(const std::vector<ClipKey<Quat>>& keys, float time, Quat fallback) {
    return sampleWith(keys, time, fallback, [](Quat a, Quat b, float t) { return math::slerp(a, b, t); });
}

float AnimationClip::clipTime(ClipWrap mode, double played) const {
    float t = static_cast<float>(played);
    switch (mode) {
    case ClipWrap::Loop:
        return math::repeat(t, length);
    case ClipWrap::PingPong:
        return math::pingPong(t, length);
    case ClipWrap::Once:
    case ClipWrap::ClampForever:
        break;
    }
    return std::clamp(t, 0.0f, length);
}

std::vector<const ClipEvent*> AnimationClip::eventsPassed(ClipWrap mode, double from, double to,
                                                          bool includeStart) const {
    std::vector<const ClipEvent*> passed;
    if (events.empty() || from == to || !(length > 0)) return passed;
    // Clip times a..b passed in one direction; events are kept sorted by time.
    auto collect = [&](float a, float b, bool withStart) {
        if (a <= b) {
            for (const ClipEvent& e : events)
                if ((e.time > a || (withStart && e.time == a)) && e.time <= b) passed.push_back(&e);
        } else {
            for (auto e = events.rbegin(); e != events.rend(); ++e)
                if ((e->time < a || (withStart && e->time == a)) && e->time >= b) passed.push_back(&*e);
        }
    };
    if (mode == ClipWrap::Once || mode == ClipWrap::ClampForever) {
        collect(clipTime(mode, from), clipTime(mode, to), includeStart);
        return passed;
    }
    // Looping play is cut into passes of one length each, within which clip time is monotonic.
    const double span = length;
    const bool forward = to > from;
    double at = from;
    bool first = true;
    for (int passes = 0; (forward ? at < to : at > to) && passes < MaxPassesPerCall; ++passes) {
        double pass = forward ? std::floor(at / span) : std::ceil(at / span) - 1;
        double passStart = pass * span;
        double next = forward ? std::min(to, passStart + span) : std::max(to, passStart);
        // Parity by fmod: the pass number may be far beyond any integer type.
        bool reversed = mode == ClipWrap::PingPong && std::fmod(pass, 2.0) != 0;
        auto local = [&](double t) {
            float offset = static_cast<float>(t - passStart);
            return reversed ? length - offset : offset;
        };
        // A loop jumps from its end back to its start, so a later pass begins on fresh ground.
        collect(local(at), local(next), first ? includeStart : mode == ClipWrap::Loop);
        if (next == at) break; // so far into play that one pass no longer moves the time
        at = next;
        first = false;
    }
    return passed;
}

} // namespace engine
