#pragma once
// `--profile`: the cost of the frame's phases over a run, as mean and 99th percentile. The
// samples go into room set aside at the start, so profiling adds no allocation to the frame.

#include <cstddef>
#include <cstdio>
#include <vector>

namespace engine {
class Engine;
}

class FrameProfile {
public:
    // Room for `frames` frames; later ones are left out of the figures.
    FrameProfile(engine::Engine& engine, std::size_t frames);
    ~FrameProfile();
    FrameProfile(const FrameProfile&) = delete;
    FrameProfile& operator=(const FrameProfile&) = delete;

    void record(); // after each frame
    // One line per phase: "profile phase=logic frames=600 mean_ms=0.012 p99_ms=0.031".
    void print(std::FILE* out) const;

private:
    enum Phase { Logic, Physics, Navigation, Animation, Drawing, Frame, PhaseCount };
    engine::Engine& engine_;
    std::size_t room_;
    std::size_t frames_ = 0;
    std::vector<double> samples_[PhaseCount]; // milliseconds
};
