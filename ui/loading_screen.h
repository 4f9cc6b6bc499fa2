#pragma once
// What the start screen and the loading transition share: a full-screen background, a progress
// bar with its fill and a caption, and the bar's run, which plays on the real clock so that it
// also runs while the game clock is stopped.

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "ui/base_panel.h"

#include <functional>
#include <memory>

namespace engine {
class Image;
class Picture;
class Slider;
class Text;
} // namespace engine

class LoadingScreen : public BasePanel {
public:
    engine::Ref<engine::Slider> slider; // the progress bar
    engine::Ref<engine::Image> bgImg;   // full-screen background
    engine::Ref<engine::Image> fillImg; // the bar's fill
    engine::Ref<engine::Text> loadText; // the "loading" caption
    float loadSpeed = 1;                // seconds of each of the bar's two steps

    void OnBack() override {} // a scene change under way is not called off

protected:
    // Bar at 0 and hidden, background black, fill and caption clear.
    void ResetBar();
    // The publisher's picture becomes the background, now white; without one, `missingLine` is
    // logged and the background stays as it is.
    void TakePicture(std::shared_ptr<engine::Picture> picture, const char* missingLine);
    // After 0.2 s the bar shows, its fill and caption fade in and it fills to 0.6, then to 1;
    // then `whenFull` runs.
    engine::Routine RunBar(std::function<void()> whenFull);
};
