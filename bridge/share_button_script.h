#pragma once
// Shares a screenshot: the frame on screen, once complete, is written as PNG to the data folder
// under the local time ("yyyy-MM-dd-HHmmss.png") and handed with `message` to the platform's
// share mechanism; where there is none (the desktop) a toast says where the file is. A press
// while a share is under way is ignored.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/platform/local_time.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Picture;
}

class ShareButtonScript : public engine::Component {
public:
    bool isProcessing = false; // a share is under way
    std::string message;       // sent with the screenshot

    void ButtonShare();

    // The screenshot's name for a local time: "2026-12-25-073005.png".
    static std::string fileNameFor(const engine::LocalDateTime& at);

private:
    engine::Routine shareScreen();

    std::shared_ptr<engine::Picture> shot_; // the captured frame, until written
};
