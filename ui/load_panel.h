#pragma once
// The loading transition that covers every scene change of the menu flow: the caller shows it,
// hides what must not follow into the next scene, and hands GoMain the step that changes scene.
// The bar runs once the publisher has answered for the loading picture; when it is full the step
// runs and the panel fades out over the next scene.

#include "ui/loading_screen.h"

#include <functional>

class LoadPanel : public LoadingScreen {
public:
    void GoMain(std::function<void()> action);
    // GoMain of the live loading panel; without one (its template is broken) the step runs at
    // once, so the scene still changes, uncovered.
    static void GoMainOrNow(std::function<void()> action);

    void Init() override {}
    void ShowPanel() override; // at once, without the pop-in
};
