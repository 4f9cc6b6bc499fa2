/*
 * Collects per-phase frame times and prints their statistics. Construction switches the engine's
 * measuring on and destruction switches it off, so record belongs between the two, once after each
 * frame. Samples share one index across the phases, and print works on copies of the filled part.
 */
#include "app/frame_profile.h"

#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"

#include <algorithm>
#include <cmath>

namespace {

// Same order as the Phase enum, because print uses one index for both.
constexpr const char* PhaseNames[] = {"logic", "physics", "navigation", "animation", "drawing", "frame"};

} // namespace

FrameProfile::FrameProfile(engine::Engine& engine, std::size_t frames) : engine_(engine), room_(frames) {
    for (std::vector<double>& s : samples_)
        s.resize(room_);
    engine_.measureFrames(true);
}

FrameProfile::~FrameProfile() {
    engine_.measureFrames(false);
}

void FrameProfile::record() {
    if (frames_ >= room_) return;
    const engine::FrameTimes& t = engine_.frameTimes();
    // Navigation and animation are modules' late steps; the other late steps (widgets, tweens,
    // sound, input) count as logic, with the input polls and the clean-up after drawing.
    const engine::EngineModule* nav = engine_.module<engine::Navigation>();
    const engine::EngineModule* anim = engine_.module<engine::AnimationSystem>();
    double navigation = 0, animation = 0;
    for (const engine::FrameTimes::ModuleTime& m : t.lateByModule) {
        if (m.module == nav) navigation += m.seconds;
        if (m.module == anim) animation += m.seconds;
    }
    // Taking the two modules out of the late time keeps them from counting twice: 5 ms late with 2
    // navigation and 1 animation leaves 2 for logic.
    const double logic = t.input + t.logic + (t.late - navigation - animation) + t.cleanup;
    const double ms[PhaseCount] = {
        logic,     t.physics, navigation,
        animation, t.drawing, t.input + t.physics + t.logic + t.late + t.drawing + t.cleanup};
    // The values are still in seconds until this loop scales them.
    for (int p = 0; p < PhaseCount; ++p)
        samples_[p][frames_] = ms[p] * 1000.0;
    ++frames_;
}

void FrameProfile::print(std::FILE* out) const {
    for (int p = 0; p < PhaseCount; ++p) {
        // A copy, since nth_element reorders its input and the samples must stay as recorded.
        std::vector<double> s(samples_[p].begin(),
                              samples_[p].begin() + static_cast<std::ptrdiff_t>(frames_));
        double mean = 0, p99 = 0;
        // With no frames recorded, both figures stay zero; otherwise the mean would divide by zero
        // and the rank would wrap below zero.
        if (!s.empty()) {
            for (double v : s)
                mean += v;
            mean /= static_cast<double>(s.size());
            // The nearest-rank percentile: the smallest sample at or above 99 % of them.
            const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(s.size()))) - 1;
            // For 30 samples the rank is ceil(29.7) - 1 = 29, the largest one; a partial sort is
            // enough to place it.
            std::nth_element(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(rank), s.end());
            p99 = s[rank];
        }
        std::fprintf(out, "profile phase=%s frames=%zu mean_ms=%.4f p99_ms=%.4f\n", PhaseNames[p], frames_,
                     mean, p99);
    }
}
