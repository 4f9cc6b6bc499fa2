/*
 * Keeps at most one registered panel per type name in panelDic. ShowPanel returns the live one or
 * builds it from its template under the canvas, registers it and starts its pop-in; HidePanel lets
 * the panel play its own exit and destroys and unregisters it in the completion. Entries can go
 * dead when a scene ends, so lookups go through GetPanel, which drops them.
 */
#include "ui/ui_manager.h"

#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "ui/back_key.h"
#include "ui/base_panel.h"
#include "ui/load_error_screen.h"

namespace {
constexpr const char* CanvasTemplate = "UI/Canvas";
constexpr const char* PanelFolder = "UI/";
} // namespace

UIManager& UIManager::Instance() {
    return engine::Engine::current().moduleOrAdd<UIManager>();
}

UIManager::UIManager(engine::Engine& engine) : engine_(engine) {
    engine::SceneObject* canvas = engine_.scenes().instantiate(CanvasTemplate);
    if (!canvas) {
        // Panels still work, as roots of the scene they were shown in.
        engine_.log().fail("面板画布 {} 无法创建", CanvasTemplate);
        return;
    }
    engine_.keepAcrossLoads(*canvas);
    canvas->addComponent<BackKey>();
    canvasTrans = canvas;
    LoadErrorScreen::Instance(); // listens for scenes that cannot load from now on
}

BasePanel* UIManager::GetPanel(std::string_view panelType) {
    auto it = panelDic.find(panelType);
    if (it == panelDic.end()) return nullptr;
    if (!it->second) {
        // Destroyed by someone else (its scene ended, say): no longer live.
        panelDic.erase(it);
        return nullptr;
    }
    return it->second.get();
}

BasePanel* UIManager::ShowPanel(std::string_view panelType) {
    if (BasePanel* live = GetPanel(panelType)) return live;
    std::string key(panelType);
    engine::SceneObject* made = engine_.scenes().instantiate(PanelFolder + key, canvasTrans.get());
    if (!made) {
        failure_ = engine_.scenes().lastError();
        return nullptr;
    }
    BasePanel* panel = nullptr;
    // The name must match exactly, since the panel is later found and hidden under this key.
    for (BasePanel* candidate : made->getComponents<BasePanel>())
        if (candidate->type().name() == key) panel = candidate;
    if (!panel) {
        failure_ = fmt::format("{}{} 的根对象上没有 {} 面板", PanelFolder, key, key);
        engine_.log().error(failure_);
        engine_.destroy(*made);
        return nullptr;
    }
    // Registered before ShowPanel runs, so a lookup made from inside it already finds the panel.
    panelDic[key] = panel;
    panel->ShowPanel();
    return panel;
}

void UIManager::HideAll(std::string_view except) {
    // The names are copied first because HidePanel can erase entries, which would upset a loop
    // over the map itself.
    std::vector<std::string> keys;
    for (const auto& [key, panel] : panelDic)
        if (key != except) keys.push_back(key);
    for (const std::string& key : keys)
        HidePanel(key);
}

void UIManager::HidePanel(std::string_view panelType) {
    BasePanel* panel = GetPanel(panelType);
    // A second hide would start a second drop-out, and both would run the completion.
    if (!panel || panel->hiding_) return;
    panel->hiding_ = true;
    engine::Ref<BasePanel> hidden = panel;
    panel->HidePanel([this, key = std::string(panelType), hidden] {
        engine_.log().plain("删除面板");
        if (hidden) engine_.destroy(hidden->object());
        auto it = panelDic.find(key);
        // Erases only a dead entry or this very panel's, so another panel registered under the
        // name meanwhile keeps its place.
        if (it != panelDic.end() && (!it->second || it->second == hidden)) panelDic.erase(it);
    });
}
