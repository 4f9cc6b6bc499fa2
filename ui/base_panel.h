#pragma once
// The common part of every panel: its pop-in when shown, its drop-out when hidden (after which
// the manager destroys it), the bounce-in of its buttons, and the inset of its content frame from
// the phone's unsafe side edges.
//
// A panel template's root carries the panel component, a TransparencyGroup (added if missing)
// and usually the panel's backdrop; its first child is the content frame's group. `formTransForm`
// is a rect stretched over its parent, since the safe-area step sets its side offsets.
//
// Order of a new panel's calls: wake (groups, channel request), ShowPanel (from the manager),
// then before its first frame Init and the buttons' pop-in.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class RectLayout;
class SceneObject;
class TransparencyGroup;
} // namespace engine

class BasePanel : public engine::Component {
public:
    bool OpenButtnAnime = false;                   // the buttons pop in when the panel starts (real clock)
    float fadeTime = 1;                            // seconds of each button's pop-in
    engine::Ref<engine::RectLayout> formTransForm; // the content frame: animated and inset
    std::vector<engine::Ref<engine::SceneObject>> buttons;   // pop in and bounce when touched
    engine::Ref<engine::TransparencyGroup> canvasGroup;      // the first child's, set at wake
    engine::Ref<engine::TransparencyGroup> panelCanvasGroup; // the panel object's, set at wake
    std::function<void()> hideCellBack;                      // runs when the drop-out has ended

    // The panel's own set-up, once, before its first frame.
    virtual void Init() = 0;
    // Pop-in: the frame swells and settles and the panel fades in, on the real clock (0.32 s).
    virtual void ShowPanel();
    // Drop-out: the frame falls and shrinks on the real clock while the panel fades out on the
    // game clock; then the object is deactivated and `cellBack` runs. At a time scale of 0 the
    // fade waits, so the panel stays until time runs again.
    virtual void HidePanel(std::function<void()> cellBack);
    // The back key (Escape, the phone's back button) while this is the panel on top: closes it,
    // unless the panel has a better way back.
    virtual void OnBack();

    // Whether the manager has started hiding this panel; it then ignores further hides.
    bool Hiding() const { return hiding_; }

    // Where the safe-area inset leaves the content frame: `safeSize` canvas units free on the left
    // and on the right.
    void ApplySafeSize(int safeSize);

protected:
    void onWake() override;
    void onStart() override;

    // The button handlers' sound: "Sounds/Button" through the sound manager, when there is one.
    static void PlayButtonSound();
    // Runs `action` on every click of the button (nothing when it is not set) while this lives.
    void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action);
    // The same, then the button sound, as most panel buttons do.
    void OnClickWithSound(const engine::Ref<engine::Button>& button, std::function<void()> action);

private:
    friend class UIManager; // marks the panel hiding

    void OpenButtons();

    bool hiding_ = false;

    std::vector<engine::Subscription> clicks_;
};
