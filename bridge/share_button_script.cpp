/*
 * Runs one share as a routine spread over several frames. A press sets `isProcessing` and starts
 * the routine, which asks the capture module for a picture, waits for its callback to fill
 * `shot_`, has a worker encode and write it, and offers the finished file to the transport. The
 * flag is cleared at each way out, so a new exit must clear it too or later presses do nothing.
 */
#include "bridge/share_button_script.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_writes.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/picture.h"
#include "engine/render/screen_capture.h"

#include <fmt/format.h>

#include <chrono>
#include <future>

namespace {
constexpr const char* ShareSubject = "SUBJECT";
constexpr const char* ShotType = "image/png";
} // namespace

// Fixed widths make the names sort by time: 3:04:05 on 2 January 2027 gives
// "2027-01-02-030405.png".
std::string ShareButtonScript::fileNameFor(const engine::LocalDateTime& at) {
    return fmt::format("{:04}-{:02}-{:02}-{:02}{:02}{:02}.png", at.year, at.month, at.day, at.hour, at.minute,
                       at.second);
}

void ShareButtonScript::ButtonShare() {
    if (isProcessing) return;
    // Set before the routine starts: if the routine gave up before startRoutine returned, setting
    // it afterwards would leave it on for good.
    isProcessing = true;
    startRoutine(shareScreen());
}

engine::Routine ShareButtonScript::shareScreen() {
    engine::ScreenCapture* capture = engine::ScreenCapture::of(engine());
    const std::filesystem::path folder = engine().config().dataDir;
    if (!capture || folder.empty() || !engine::ensureFolder(folder, engine().log())) {
        engine().log().fail("截图分享: {}", capture ? "没有数据文件夹" : "没有画面可以截取");
        isProcessing = false;
        co_return;
    }
    // The callback runs later, when this component may be gone, so it holds a Ref and tests it
    // instead of using a bare `this`.
    engine::Ref<ShareButtonScript> self = this;
    capture->request([self](std::shared_ptr<engine::Picture> screen) {
        if (self) self->shot_ = std::move(screen);
    });
    co_await engine::waitUntil([this] { return shot_ != nullptr; });

    // Encoding and writing go to a worker, so the frame never waits for the disk.
    const std::filesystem::path file = folder / fileNameFor(engine::WallClock::of(engine()).now());
    // The worker owns the picture and a copy of the path, and touches nothing of the component. An
    // error travels back as the future's string, empty on success.
    std::future<std::string> writing = std::async(std::launch::async, [shot = std::move(shot_), file] {
        std::string error;
        engine::writeFileAtomically(file, shot->encodePng(), error);
        return error;
    });
    // The wait above ends on any non-null `shot_`, so a picture left here would be taken for the
    // next share's.
    shot_ = nullptr;
    // A zero timeout only asks whether the worker is done; calling get() straight away would block
    // the frame. `writing` lives in the routine's own state, so the reference holds between
    // frames.
    co_await engine::waitUntil(
        [&writing] { return writing.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    const std::string error = writing.get();
    if (!error.empty()) {
        engine().log().fail("截图保存失败: {}", error);
        ClientIdeSystem::Control(ClientIde::Toast,
                                 AdShow::AdFanYi("截图无法保存", "The screenshot could not be saved"));
        isProcessing = false;
        co_return;
    }
    engine::NativeTransport* transport = engine::NativeBridge::of(engine()).transport();
    // A missing transport and a refused share end alike: the file is already written, so the toast
    // can name it.
    if (!transport || !transport->share({message, ShareSubject, file, ShotType}))
        ClientIdeSystem::Control(ClientIde::Toast, AdShow::AdFanYi("截图已保存到 " + file.string(),
                                                                   "Screenshot saved to " + file.string()));
    isProcessing = false;
}

REGISTER_COMPONENT(ShareButtonScript, FIELD(message));
