#pragma once
// Creates, finds and hides the panels of the menu flow by their type. Every panel is made from the
// template "UI/" + its type name under one canvas ("UI/Canvas") that outlives scene loads; at most
// one panel of a type is live, and hiding a type destroys its panel once its drop-out has played.
//
//     UIManager::Instance().ShowPanel<LevelPanel>();      // made, registered and shown; or the live one
//     UIManager::Instance().HidePanel<LevelPanel>();      // drop-out, then destroyed and unregistered
//     UIManager::Instance().ShowPanel("BrawnPanel");      // by type name, for panels built elsewhere
//
// One manager per engine (on the phone, per process): made on first use, with its canvas.

#include "engine/core/component_type.h"
#include "engine/core/engine_module.h"
#include "engine/core/ref.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

class BasePanel;

class UIManager : public engine::EngineModule {
public:
    static UIManager& Instance();
    explicit UIManager(engine::Engine& engine);

    engine::Ref<engine::SceneObject> canvasTrans;                        // the canvas, parent of every panel
    std::map<std::string, engine::Ref<BasePanel>, std::less<>> panelDic; // live panels by type name

    // The live panel of the type, or a new one made from its template and shown (its ShowPanel
    // runs now, its Init before its first frame). Null, with a log line, when the template is
    // missing or its root carries no panel of that type.
    BasePanel* ShowPanel(std::string_view panelType);
    // Why the last panel that could not be shown did not come.
    const std::string& LastFailure() const { return failure_; }
    // Starts hiding the live panel of the type; it is destroyed and unregistered when its
    // drop-out ends. Nothing when none is live or it is already hiding.
    void HidePanel(std::string_view panelType);
    // Starts hiding every live panel but the one of type `except` (none when empty).
    void HideAll(std::string_view except = {});
    // The live panel of the type (also while it hides), or null.
    BasePanel* GetPanel(std::string_view panelType);

    template <class T>
    T* ShowPanel() {
        return dynamic_cast<T*>(ShowPanel(keyOf<T>()));
    }
    template <class T>
    void HidePanel() {
        HidePanel(keyOf<T>());
    }
    template <class T>
    T* GetPanel() {
        return dynamic_cast<T*>(GetPanel(keyOf<T>()));
    }

    // The key of a panel class: its registered (simple) type name.
    template <class T>
    static const std::string& keyOf() {
        return engine::ComponentRegistry::of<T>().name();
    }

private:
    engine::Engine& engine_;
    std::string failure_;
};
