/*
 * Chains a callback and two coroutines: the answer with the paths starts the loading routine,
 * which takes one bundle at a time and starts a bar routine for each path without waiting for it.
 * The load callback and the loading routine meet in `answer_`, which is emptied before each
 * request and then holds the error text, empty on success.
 */
#include "bridge/load_from_file_example.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/bundle_cache.h"
#include "engine/widgets/image.h"

namespace {
constexpr std::uint32_t BundleVersion = 1;
constexpr float FillStep = 0.05f;    // the bar's step
constexpr float FillSeconds = 0.01f; // between two steps
} // namespace

void LoadFromFileExample::onStart() {
    engine().log().plain("加载AB包");
    engine::Ref<LoadFromFileExample> self = this;
    ClientIdeSystem::Control(ClientIde::ABPath, PathsCallback([self](const std::vector<std::string>& paths) {
                                 if (!self || paths.empty()) return; // nothing to load: the scene stays
                                 self->PathArr = paths;
                                 self->startRoutine(self->LoadScene([self] {
                                     if (self) self->StartGame();
                                 }));
                             }));
}

engine::Routine LoadFromFileExample::LoadScene(std::function<void()> onDownloadComplete) {
    engine::BundleCache& cache = engine::BundleCache::of(engine());
    co_await engine::waitUntil([&cache] { return cache.ready(); });
    const int count = static_cast<int>(PathArr.size());
    int n = 0;
    for (const std::string& path : PathArr) {
        // Comes before the empty-path check, so a skipped path still counts: with one empty path
        // out of two, the bar is sent to 1/2 for it.
        startRoutine(ImageUpdate(++n, count));
        if (path.empty()) continue;
        while (!cache.ready()) {
            engine().log().plain("加载失败");
            co_await engine::nextFrame();
        }
        // Emptied before the request goes out, since an answer given during load() itself would be
        // lost if this came after.
        answer_.reset();
        engine::Ref<LoadFromFileExample> self = this;
        cache.load(path, BundleVersion, [self](const std::string& error) {
            if (self) self->answer_ = error;
        });
        co_await engine::waitUntil([this] { return answer_.has_value(); });
        if (!answer_->empty()) {
            engine().log().fail("{}: {}", path, *answer_);
            co_return; // the start-up scene stays; nothing retries
        }
    }
    if (onDownloadComplete) onDownloadComplete();
}

engine::Routine LoadFromFileExample::ImageUpdate(int num, int max) {
    const float until = static_cast<float>(num) / static_cast<float>(max);
    float v = 0;
    while (true) {
        co_await engine::waitSeconds(FillSeconds);
        v += FillStep;
        if (engine::Image* bar = LodingImage.get()) bar->fillAmount = v;
        // Tested after the step is shown, so the bar ends on the first value above its share: for
        // 1 of 2, the first one above 0.5. LoadScene calls this inside its loop over the paths, so
        // max is at least 1.
        if (v > until) co_return;
    }
}

void LoadFromFileExample::StartGame() {
    engine().log().plain("AB包加载完成");
    engine().scenes().load(sceneName);
}

REGISTER_COMPONENT(LoadFromFileExample, FIELD(PathArr), FIELD(sceneName), FIELD(LodingImage));
