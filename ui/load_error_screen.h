#pragma once
// What the player sees when the game cannot load what it needs: a scene asked for (a level with
// a broken file, say) or the first screens at start. It covers the game with the message and
// one button: back to the main menu, or, where the main menu itself is what failed, quit. It is
// drawn over everything and needs no template, since a broken template may be why it shows.
//
// A level start that spent a brawn says so first (BrawnSpentOnNextLoad); when that load fails,
// the brawn is given back.
//
// One per engine: made on first use (the panel manager makes it with its canvas), kept across
// scene loads.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <string>
#include <string_view>

class LoadErrorScreen : public engine::Component {
public:
    enum class Way { MainMenu, Quit };
    // What could not be loaded: a screen the game cannot start without, or a scene asked for.
    enum class What { StartScreen, MainMenu, Scene };

    static LoadErrorScreen& Instance();

    // Covers the game with the message until the player takes `way`.
    void Show(std::string title, std::string detail, Way way);
    // The same with the title that says what failed; a scene failed for goes back to the main
    // menu, and the start screen or the main menu failing leaves only quitting.
    void Failed(What what, std::string detail);
    bool Showing() const { return showing_; }
    // The screen's button (also Enter and the back key).
    void TakeWay();
    // The next scene load was paid for with a brawn.
    void BrawnSpentOnNextLoad() { brawnPaid_ = true; }

    // Whether it takes the player's clicks and keys in this frame (it shows, or did when the
    // frame began).
    bool takesInput() const;

    const std::string& title() const { return title_; }
    const std::string& detail() const { return detail_; }
    std::string buttonText() const;

protected:
    void onWake() override;
    void onFrame() override;
    void onOverlay() override;

private:
    void SceneFailed(std::string_view scene, std::string_view why);

    static engine::Ref<LoadErrorScreen> instance;

    bool showing_ = false;
    std::string title_, detail_;
    Way way_ = Way::MainMenu;
    bool brawnPaid_ = false;
    std::int64_t shownFrame_ = -1; // the last frame that began with the screen up
    engine::Subscription failed_, loaded_;
};
