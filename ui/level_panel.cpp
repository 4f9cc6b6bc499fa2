/*
 * Turns a tap on a level button into a scene change and flips through the pages of the list. Init
 * binds the buttons and locks the levels, then SetUnLockingStatus opens those the profile allows.
 * A tap on an open level reaches GetClickLevelID, which takes a brawn and hands the scene load to
 * the loading panel. PagePrev and PageNext move pageIndex, wrapping at the ends, and leave the
 * switch itself to ShowPage.
 */
#include "ui/level_panel.h"

#include "bridge/ad_show.h"
#include "core/brawn_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/widgets/button.h"
#include "ui/load_error_screen.h"
#include "ui/load_panel.h"
#include "ui/main_panel.h"
#include "ui/ui_manager.h"

#include <algorithm>
#include <string>

namespace {

engine::Button* buttonOf(const engine::Ref<engine::SceneObject>& level) {
    engine::SceneObject* o = level.get();
    return o ? o->getComponent<engine::Button>() : nullptr;
}

void showLock(const engine::Ref<engine::SceneObject>& level, bool locked) {
    engine::SceneObject* o = level.get();
    if (o && o->childCount() > 1) o->child(1)->setActive(locked);
}

} // namespace

void LevelPanel::Init() {
    OnClick(CloseBtn, [] { UIManager::Instance().HidePanel<LevelPanel>(); });
    OnClick(PrevBtn, [this] { PagePrev(); });
    OnClick(NextBtn, [this] { PageNext(); });
    OnClick(unlockBtn, [this] { UnLocked(); });
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        engine::Button* button = buttonOf(levelButtons[i]);
        if (!button) continue;
        // The number comes from the position, so an entry without a button is skipped without
        // renumbering the rest: entry 2 is level 3 even when entry 1 is empty.
        const int levelID = static_cast<int>(i) + 1;
        OnClick(button, [this, levelID] { GetClickLevelID(levelID); });
        button->interactable = false;
        showLock(levelButtons[i], true);
    }
    SetUnLockingStatus();
    pageIndex = 0;
}

void LevelPanel::SetUnLockingStatus() {
    // A negative count is raised to 0 before the cast, since -1 would become a huge unsigned
    // number and open the whole list. This method only opens buttons; a lower count does not lock
    // one again.
    const std::size_t open = static_cast<std::size_t>(std::max(BrawnManager::Instance().Levels(), 0));
    for (std::size_t i = 0; i < open && i < levelButtons.size(); ++i) {
        if (engine::Button* button = buttonOf(levelButtons[i])) button->interactable = true;
        showLock(levelButtons[i], false);
    }
}

void LevelPanel::GetClickLevelID(int levelID) {
    BrawnManager& profile = BrawnManager::Instance();
    if (profile.Brawns() <= 0) {
        UIManager::Instance().ShowPanel("BrawnPanel");
        return;
    }
    profile.Brawns(profile.Brawns() - 1);
    // Set before the load is handed over, because GoMainOrNow may run the step at once, and a
    // failed load returns the brawn only if it finds this mark.
    LoadErrorScreen::Instance().BrawnSpentOnNextLoad();
    UIManager& ui = UIManager::Instance();
    ui.ShowPanel<LoadPanel>();
    ui.HidePanel<MainPanel>();
    ui.HidePanel<LevelPanel>();
    profile.tempLevelId = levelID;
    PlayButtonSound();
    LoadPanel::GoMainOrNow(
        [levelID] { engine::Engine::current().scenes().load("Level" + std::to_string(levelID)); });
}

void LevelPanel::UnLocked() {
    UIManager::Instance().ShowPanel("UnlockPanel");
}

void LevelPanel::PagePrev() {
    if (pages.empty()) return;
    // Wraps backwards: with 3 pages, index 0 goes to 2.
    pageIndex = pageIndex <= 0 ? static_cast<int>(pages.size()) - 1 : pageIndex - 1;
    ShowPage();
}

void LevelPanel::PageNext() {
    if (pages.empty()) return;
    pageIndex = pageIndex >= static_cast<int>(pages.size()) - 1 ? 0 : pageIndex + 1;
    ShowPage();
}

void LevelPanel::ShowPage() {
    for (const engine::Ref<engine::SceneObject>& page : pages)
        if (engine::SceneObject* o = page.get()) o->setActive(false);
    // The index is valid because both callers return early on an empty list and keep it within 0
    // and size - 1.
    if (engine::SceneObject* shown = pages[static_cast<std::size_t>(pageIndex)].get()) shown->setActive(true);
    AdShow::AdLevelChoose();
}

REGISTER_COMPONENT(LevelPanel,
                   BASE(BasePanel),
                   FIELD(levelButtons),
                   FIELD(pages),
                   FIELD(NextBtn),
                   FIELD(unlockBtn),
                   FIELD(pageIndex),
                   FIELD(CloseBtn),
                   FIELD(PrevBtn));
