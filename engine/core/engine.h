#pragma once
// The one engine context: clocks, random numbers, log, preferences, assets, scenes, the objects
// in them and the frame that drives their components. Exactly one Engine lives at a time;
// Engine::current() reaches it from anywhere.
//
// One frame, in order:
//   1. modules poll input
//   2. physics steps: the scaled frame time feeds an accumulator; per whole fixed step every
//      component's onPhysicsStep, then the modules step the world and deliver contacts
//   3. pending onStart calls, then every component's onFrame
//   4. scheduled calls and routines that are due
//   5. modules' late frame work (animation, navigation, tweens)
//   6. modules render (the overlay module calls runOverlayHooks)
//   7. destruction that fell due, then a requested scene load

#include "engine/core/engine_module.h"
#include "engine/core/frame_times.h"
#include "engine/core/live_list.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Assets;
class PrefStore;
class SceneManager;

struct EngineConfig {
    std::uint64_t seed = 0;
    std::filesystem::path assetsDir; // empty: found next to the program or from SNIPER_ASSETS
    std::filesystem::path dataDir;   // empty: preferences are kept in memory only
    std::string
        language; // the device's language as the platform spells it ("de_DE", "zh-Hant-TW"); empty: unknown
    bool headless = true;
    bool quiet = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* tryCurrent();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    PrefStore& prefs() { return *prefs_; }
    Assets& assets() { return *assets_; }
    SceneManager& scenes() { return *scenes_; }

    // ---- the frame ----
    void frame(double realDelta); // one whole frame; realDelta is the real time since the last one
    void runOverlayHooks();       // every live component's onOverlay, in order
    // The game is in front of the player again (its window focused or restored, the phone's app
    // resumed): saves kept after a failure are tried again.
    void cameToForeground();
    // What the parts of each frame take, from now on (frame_times.h); off at first.
    void measureFrames(bool on);
    const FrameTimes& frameTimes() const { return frameTimes_; } // of the last frame measured
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- modules ----
    template <class M, class... Args>
    M& addModule(Args&&... args) {
        auto m = std::make_unique<M>(std::forward<Args>(args)...);
        M& ref = *m;
        modules_.push_back(std::move(m));
        if (measuring_) frameTimes_.lateByModule.push_back({&ref, 0});
        return ref;
    }
    // The module of type M, made with (engine) on first use.
    template <class M>
    M& moduleOrAdd() {
        if (M* found = module<M>()) return *found;
        return addModule<M>(*this);
    }
    template <class M>
    M* module() const {
        for (const auto& m : modules_)
            if (auto* found = dynamic_cast<M*>(m.get())) return found;
        return nullptr;
    }

    // ---- objects ----
    // A new active object, a root of the active scene unless a parent is given.
    SceneObject* createObject(std::string name = "Object", SceneObject* parent = nullptr);
    // Destruction takes effect at the end of the frame, or of the frame in which `delay` seconds
    // of game time have passed. From the request on, the object's components get no calls but
    // onDisable and onDestroy.
    void destroy(SceneObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    // The object's root and everything under it outlive scene loads.
    void keepAcrossLoads(SceneObject& object);

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return persistent_; }

    // ---- live components, for what runs in the frame (live_list.h) ----
    template <class T>
    LiveRange<T> live() const {
        static const ComponentType& type = ComponentRegistry::of<T>();
        return LiveRange<T>(liveList(type));
    }

    // ---- lookup across the active and the persistent scene (walks the scenes: for set-up) ----
    // An active object by name, or by path from a root ("Canvas/MainPanel").
    SceneObject* find(std::string_view nameOrPath) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // How many objects findAllWithTag would find: kept up to date as objects come and go, change
    // tag or activity, so asking costs one lookup and walks nothing (for the frame). Objects
    // being built for a scene that is still loading count already.
    std::size_t countWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (const Scene* s : loadedScenes())
            for (const auto& root : s->roots())
                if (T* t = root->getComponentInTree<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> all;
        for (const Scene* s : loadedScenes())
            for (const auto& root : s->roots()) {
                std::vector<T*> found = root->getComponentsInTree<T>(includeInactive);
                all.insert(all.end(), found.begin(), found.end());
            }
        return all;
    }
    std::vector<const Scene*> loadedScenes() const { return {active_.get(), &persistent_}; }
    std::size_t componentCount() const { return liveComponents_; }

    // ---- for loaders ----
    // An object whose components neither wake nor enable until finishConstruction; a root of
    // `scene` (the active one when null) unless a parent is given.
    SceneObject* createUnderConstruction(std::string name, SceneObject* parent, Scene* scene = nullptr);
    // Wakes and enables the tree's components in tree order, now that every field is set.
    void finishConstruction(SceneObject& root);
    // Throws away a tree that failed to load before it ever woke: no hooks run.
    void discardUnderConstruction(SceneObject& root);
    // The old active scene's objects are destroyed at once (onDisable, onDestroy), then `next`
    // becomes the active scene.
    void replaceActiveScene(std::unique_ptr<Scene> next);
    void notifySceneLoaded();

    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }

private:
    friend class SceneObject;
    friend class Component;

    template <class F>
    void forEachModule(F&& call);
    void runPhysicsSteps();
    // Calls `call` on each started live component whose class has the hook, in creation order;
    // components made meanwhile wait for the next walk.
    template <class F>
    void runHook(FrameHook hook, F&& call);
    void flushStarts();
    void processDestruction();
    void destroyQueued();
    void destroyNow(const std::vector<SceneObject*>& objects, const std::vector<Component*>& components);
    void destroyAllIn(Scene& scene);
    void closeHookGaps();
    void markDestroying(SceneObject& object);

    // Lifecycle, driven by SceneObject and Component.
    void registerComponent(Component& c);
    void activateComponent(Component& c);   // its object became active: wake, then enable
    void deactivateComponent(Component& c); // its object became inactive
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void forget(Component& c); // the component is being freed
    void setLive(Component& c, bool live);
    void countTag(std::string_view tag, int change); // an active object took or dropped the tag
    LiveList& liveList(const ComponentType& type) const;
    LiveList& listFor(std::size_t typeId) const;
    void closeGaps(LiveList& list) const;

    EngineConfig config_;
    Log log_;
    Time time_;
    Random random_;
    Scheduler scheduler_;
    RoutineRunner routines_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<EngineModule>> modules_;

    // Before the scenes: their objects leave the count as they are freed.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
    };
    std::unordered_map<std::string, std::size_t, TagHash, std::equal_to<>> tagCounts_;
    std::unique_ptr<Scene> active_;
    Scene persistent_{"Persistent", -1};

    std::size_t liveComponents_ = 0;
    std::vector<Component*> pendingStart_; // null where one was freed
    // By hook: the components whose class may have it, in creation order; null where one left.
    std::array<std::vector<Component*>, FrameHookCount> hookLists_;
    std::size_t hookGaps_ = 0;
    mutable std::vector<std::unique_ptr<LiveList>> liveLists_; // by class id; made on first use
    struct Delayed {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<Delayed> delayedDestroy_;
    std::vector<SceneObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    double physicsAccumulator_ = 0;
    FrameTimes frameTimes_;
    bool measuring_ = false;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

} // namespace engine
