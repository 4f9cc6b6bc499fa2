#pragma once
// The shooting range loaded headless from a copy of the game's data in which the bullet is a
// plain rigid body: the rifle's tests see what the rifle does, whatever bullet behaviour the
// game carries. Input is there for the tests to feed.

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class FPSController;
class Gun;
class GunHanddle;

namespace rifle_testing {

using testing_support::the;

// Copies the game's data folder into `folder` and puts the stand-in bullet in it.
void writeRangeData(const testing_support::TempFolder& folder);

class RangeTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Root objects of the active scene with this name, in creation order.
    std::vector<engine::SceneObject*> roots(const std::string& name) const;
    std::vector<engine::SceneObject*> bullets() const { return roots("SniperBullet"); }
    void frames(int count) { testing_support::runFrames(*e, count); }
    // Frames until `done` holds, at most `limit`; the number run, or -1 when it never held.
    template <class F>
    int framesUntil(F done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done()) return i;
        }
        return -1;
    }
    // Turns the view by dragging the look pad with the locked mouse, pixels.
    void dragLook(int dx, int dy);

    testing_support::TempFolder data;
    std::unique_ptr<engine::Engine> e;
    engine::Input* input = nullptr;
    GunHanddle* holder = nullptr;
    Gun* gun = nullptr;
    FPSController* look = nullptr;
};

} // namespace rifle_testing
