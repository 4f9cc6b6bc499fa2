/*
 * Animates a panel through two transparency groups, one on the panel object and one on its first
 * child, and through an optional content frame. Waking finds the groups, which showing and hiding
 * then fade while the frame pops or drops; starting runs the subclass's Init and then the buttons.
 * The end of the fade-out closes the cycle by deactivating the object and running the stored
 * callback. Callbacks that can arrive late hold a Ref and look the object up again, since it may
 * be gone by then.
 */
#include "ui/base_panel.h"

#include "bridge/channel.h"
#include "core/bk_music.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/tween/sequence.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/transparency_group.h"
#include "engine/widgets/widget_tweens.h"
#include "ui/button_anime.h"
#include "ui/native_requests.h"
#include "ui/ui_manager.h"

namespace {

constexpr float DropDepth = -1100; // canvas units below: off the bottom of the reference screen

engine::TransparencyGroup* groupOn(engine::SceneObject& object) {
    if (auto* group = object.getComponent<engine::TransparencyGroup>()) return group;
    return object.addComponent<engine::TransparencyGroup>();
}

} // namespace

void BasePanel::onWake() {
    panelCanvasGroup = groupOn(object());
    if (object().childCount() > 0) {
        canvasGroup = groupOn(*object().child(0));
    } else {
        engine().log().fail("面板 {} 没有子对象, 只能整体淡入淡出", type().name());
        // Both refs then name one group, and the paired fades drive the same alpha to the same
        // value.
        canvasGroup = panelCanvasGroup;
    }
    // The channel's answer may come after the panel has been destroyed, so the callback must not
    // hold a bare `this`.
    engine::Ref<BasePanel> self = this;
    RequestChannelInfo(*this, [self](const ChannelObj& channel) {
        if (BasePanel* panel = self.get()) panel->ApplySafeSize(channel.safeSize);
    });
}

// Init goes first, so that OpenButtons sees whatever the subclass changes in `buttons`,
// `OpenButtnAnime` or `fadeTime`.
void BasePanel::onStart() {
    Init();
    OpenButtons();
}

void BasePanel::ApplySafeSize(int safeSize) {
    engine::RectLayout* form = formTransForm.get();
    if (!form) return;
    const float s = static_cast<float>(safeSize);
    // Inward is plus on the left and minus on the right: a size of 40 gives offsets 40 and -40,
    // which makes a stretched frame 80 units narrower.
    form->setOffsets({s, 0}, {-s, 0});
}

void BasePanel::ShowPanel() {
    object().setActive(true);
    engine::TransparencyGroup* content = canvasGroup.get();
    engine::TransparencyGroup* whole = panelCanvasGroup.get();
    if (!content || !whole) return;
    content->alpha = 0;
    whole->alpha = 0;
    if (engine::RectLayout* form = formTransForm.get()) {
        form->position = {0, 0};
        // Swell past full size, undershoot, settle: a pop rather than a plain fade.
        engine::Sequence pop = engine::Sequence::make(engine());
        // The steps take 0.1 + 0.12 + 0.1 = 0.32 s, so the frame settles just after the 0.3 s
        // fades below have ended.
        pop.append(engine::scaleTo(*form, {1.5f, 1.5f}, 0.1f))
            .append(engine::scaleTo(*form, {0.8f, 0.8f}, 0.12f))
            .append(engine::scaleTo(*form, {1, 1}, 0.1f));
        pop.clock(engine::TweenClock::Real);
    }
    engine::fade(*content, 1, 0.3f).clock(engine::TweenClock::Real);
    engine::fade(*whole, 1, 0.3f).clock(engine::TweenClock::Real);
}

void BasePanel::HidePanel(std::function<void()> cellBack) {
    // Kept in a member that is read only when the fade ends, so the callback held at that moment
    // is the one that runs.
    hideCellBack = std::move(cellBack);
    engine::TransparencyGroup* content = canvasGroup.get();
    engine::TransparencyGroup* whole = panelCanvasGroup.get();
    if (!content || !whole) return;
    content->alpha = 1;
    if (engine::RectLayout* form = formTransForm.get()) {
        form->position = {0, 0};
        engine::moveHeightTo(*form, DropDepth, 0.5f)
            .ease(engine::Ease::OutQuintic)
            .clock(engine::TweenClock::Real);
        form->scale = {1, 1};
        // The shrink takes 0.3 s and the fall 0.5 s, so the frame has vanished before it reaches
        // DropDepth.
        engine::scaleTo(*form, {0, 0}, 0.3f).clock(engine::TweenClock::Real);
    }
    engine::Ref<BasePanel> self = this;
    engine::Sequence fadeOut = engine::Sequence::make(engine());
    fadeOut.append(engine::fade(*content, 0, 0.5f));
    // Joined, not appended: both fades run side by side and the hide takes 0.5 s rather than 1 s.
    // The completion hangs on this one because it covers the whole panel.
    fadeOut.join(engine::fade(*whole, 0, 0.5f).onComplete([self] {
        BasePanel* panel = self.get();
        if (!panel) return;
        panel->object().setActive(false);
        // The callback is copied first because it may destroy the panel, and with it the member
        // that would otherwise be running.
        if (std::function<void()> done = panel->hideCellBack) done();
    }));
}

void BasePanel::OnBack() {
    // Goes through the manager, which marks the panel as hiding, instead of calling this panel's
    // HidePanel directly. The type name makes it work for each subclass unchanged.
    UIManager::Instance().HidePanel(type().name());
}

void BasePanel::OpenButtons() {
    if (buttons.empty() || !OpenButtnAnime) return;
    // Entries that are unset or have no rect drop out here, so the loops below need no checks.
    std::vector<engine::RectLayout*> rects;
    for (const engine::Ref<engine::SceneObject>& button : buttons)
        if (engine::SceneObject* o = button.get())
            if (auto* rect = o->getComponent<engine::RectLayout>()) rects.push_back(rect);
    for (engine::RectLayout* rect : rects)
        rect->scale = {0, 0};
    for (engine::RectLayout* rect : rects) {
        engine::Ref<engine::SceneObject> target = &rect->object();
        // On the real clock: a panel shown in a pause (the pause panel itself) must get its buttons.
        engine::scaleTo(*rect, {1, 1}, fadeTime)
            .ease(engine::Ease::OutBounce)
            .clock(engine::TweenClock::Real)
            .onComplete([target] {
                engine::SceneObject* o = target.get();
                // ButtonAnime takes its base scale from the rect when it starts, so it may be
                // added only now, at full size; added earlier, it would record 0 or a half-grown
                // scale and settle back to that. A button that already has one keeps it.
                if (o && !o->getComponent<ButtonAnime>()) o->addComponent<ButtonAnime>();
            });
    }
}

void BasePanel::OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    // The subscription is stored so that listening lasts as long as the panel, whose handlers
    // often capture `this`.
    if (engine::Button* b = button.get()) clicks_.push_back(b->onClick.listen(std::move(action)));
}

void BasePanel::OnClickWithSound(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    OnClick(button, [action = std::move(action)] {
        // The action may hide the panel before the sound plays; PlayButtonSound is static and
        // needs no member of it.
        action();
        PlayButtonSound();
    });
}

void BasePanel::PlayButtonSound() {
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

REGISTER_COMPONENT(BasePanel,
                   FIELD(OpenButtnAnime),
                   FIELD(fadeTime),
                   FIELD(formTransForm),
                   FIELD(buttons));
