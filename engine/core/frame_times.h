#pragma once
// What each part of the last frame took, measured only while asked for
// (Engine::measureFrames): for profiling from the command line.

#include <cstddef>
#include <vector>

namespace engine {

class EngineModule;

struct FrameTimes {
    struct ModuleTime {
        const EngineModule* module = nullptr;
        double seconds = 0;
    };
    double input = 0;                     // the modules' input polls
    double physics = 0;                   // every physics step: components' steps, the world, contacts
    double logic = 0;                     // starts, every onFrame, scheduled calls and routines
    double late = 0;                      // the modules' late steps together (each one in lateByModule)
    double drawing = 0;                   // the modules' drawing
    double cleanup = 0;                   // destruction and scene loads
    std::vector<ModuleTime> lateByModule; // in module order
};

} // namespace engine
