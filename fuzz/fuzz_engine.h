#pragma once
// One silent headless engine for a fuzzing run, made on first use, with the game's receiver of
// the publisher layer's callbacks on its object.

#include "bridge/client_ide_message.h"
#include "engine/core/engine.h"

struct FuzzEngine {
    engine::Engine engine;
    ClientIdeMessage* receiver = nullptr;

    static FuzzEngine& get();

private:
    FuzzEngine();
};
