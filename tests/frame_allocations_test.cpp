// The frame allocates nothing once a scene has settled: the real shooting range (also with the
// mission HUD) and main menu, set up as the game's own headless and windowed runs set them up,
// counted over many frames by this program's global operator new. The GL driver allocates with malloc and is
// not counted.

#include "bridge/desktop_publisher.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/overlay/overlay.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/widgets/widget_renderer.h"
#include "engine/widgets/widgets.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {
std::atomic<long> allocations{0};

void* counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* countedAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
} // namespace

// The replaceable global forms; what they hand out is given back with free.
void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return countedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return countedAligned(size, align);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return countedAligned(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
    return operator new(size, align, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

constexpr int SettleFrames = 600; // ten seconds: openings, tweens and first sounds are over
constexpr int CountedFrames = 600;

// Heap allocations over the counted frames after `settle` settling ones; `step` runs one frame.
template <class Step>
long allocationsOver(Step&& step, int settle = SettleFrames) {
    for (int i = 0; i < settle; ++i)
        step();
    const long before = allocations.load();
    for (int i = 0; i < CountedFrames; ++i)
        step();
    return allocations.load() - before;
}

void startPlatform(Engine& e, bool onScreen) {
    std::string error;
    ASSERT_TRUE(installDesktopPublisher(e, {}, onScreen, error)) << error;
}

class FrameAllocations : public ::testing::TestWithParam<const char*> {};

void expectNone(long made, const char* run, const char* scene) {
    ::testing::Test::RecordProperty("allocations_per_frame",
                                    std::to_string(static_cast<double>(made) / CountedFrames));
    EXPECT_EQ(made, 0) << "allocations in " << CountedFrames << " " << run << " frames of " << scene;
}

// A headless run of the scene, as the game's --headless sets it up.
void expectNoneHeadless(Engine& e, const char* scene) {
    e.log().setCapture(false);
    Input::of(e);
    Widgets::of(e);
    startPlatform(e, false);
    ASSERT_TRUE(e.scenes().loadNow(scene));
    expectNone(allocationsOver([&] { e.frame(1.0 / 60.0); }), "headless", scene);
}

TEST_P(FrameAllocations, NoneInASettledHeadlessFrame) {
    auto e = testing_support::makeTestEngine();
    expectNoneHeadless(*e, GetParam());
}

// A windowed run of the scene, as the game's window sets it up.
void expectNoneWindowed(Engine& e, const char* scene) {
    e.log().setCapture(false);
    Window* window = nullptr;
    try {
        WindowOptions options;
        options.visible = false;
        window = &e.addModule<Window>(e, options);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no window: " << error.what();
    }
    Input::of(e);
    e.addModule<Renderer>(e, *window);
    e.addModule<WidgetRenderer>(e, *window);
    e.addModule<Overlay>(e, *window);
    startPlatform(e, true);
    ASSERT_TRUE(e.scenes().loadNow(scene));
    auto step = [&] {
        e.frame(1.0 / 60.0);
        window->present();
    };
    // The scene settles undrawn but for its last second, in which the drawing does its first-use
    // work (buffers, glyph pages, pictures) before the count; every counted frame is drawn.
    constexpr int DrawnSettleFrames = 60;
    window->setDrawing(false);
    for (int i = 0; i < SettleFrames - DrawnSettleFrames; ++i)
        step();
    window->setDrawing(true);
    expectNone(allocationsOver(step, DrawnSettleFrames), "windowed", scene);
}

TEST_P(FrameAllocations, NoneInASettledWindowedFrame) {
    auto e = testing_support::makeTestEngine();
    expectNoneWindowed(*e, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scenes, FrameAllocations, ::testing::Values("ShootingRange", "MainMenu"));

} // namespace
