#include "engine/core/engine.h"

#include "engine/data/assets.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/pref_store.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <stdexcept>
#include <unordered_set>

namespace engine {

namespace {

Engine* liveEngine = nullptr;

// More steps than this in one frame means the game cannot keep up; the rest is dropped.
constexpr int MaxPhysicsStepsPerFrame = 100;

} // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
    previous_ = liveEngine;
    liveEngine = this;
    log_.setQuiet(config_.quiet);
    std::filesystem::path prefsFile;
    // A folder that cannot be made still gets its file named: the store then says it cannot save,
    // and keeps trying.
    if (!config_.dataDir.empty()) {
        ensureFolder(config_.dataDir, log_);
        prefsFile = config_.dataDir / "prefs.db";
    }
    prefs_ = std::make_unique<PrefStore>(prefsFile, log_);
    assets_ = std::make_unique<Assets>(config_.assetsDir, log_);
    scenes_ = std::make_unique<SceneManager>(*this);
    active_ = std::make_unique<Scene>("", -1);
    // Calls of inactive objects are held; those of doomed components wait to be dropped.
    scheduler_.mayRun = [](const Component& c) {
        return c.object().activeInHierarchy() && !c.isDestroying();
    };
    routines_.mayRun = [](const Component& c) { return !c.isDestroying(); };
}

Engine::~Engine() {
    // Everything still alive ends with its onDisable and onDestroy, while modules still exist.
    destroyAllIn(*active_);
    destroyAllIn(persistent_);
    routines_.collect();
    prefs_->save();
    scenes_.reset();
    // Last added first: the overlay and the renderer go before the window whose context they use.
    while (!modules_.empty())
        modules_.pop_back();
    liveEngine = previous_;
}

Engine& Engine::current() {
    if (!liveEngine) throw std::logic_error("no engine is running");
    return *liveEngine;
}

Engine* Engine::tryCurrent() {
    return liveEngine;
}

void Engine::cameToForeground() {
    prefs_->retry();
}

// ---- the frame ----

template <class F>
void Engine::forEachModule(F&& call) {
    // By index: a module made on first use inside a module's hook joins the list meanwhile.
    for (std::size_t i = 0; i < modules_.size(); ++i)
        call(*modules_[i]);
}

template <class F>
void Engine::runHook(FrameHook hook, F&& call) {
    const auto k = static_cast<std::size_t>(hook);
    std::vector<Component*>& list = hookLists_[k];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->live_ || !c->started_ || c->destroying_) continue;
        // Its class reached the hook's empty default on an earlier call: it leaves the list.
        if (c->type_->lacks(hook)) {
            list[i] = nullptr;
            c->hookSlots_[k] = 0;
            ++hookGaps_;
            continue;
        }
        call(*c);
    }
}

namespace {

using Clock = std::chrono::steady_clock;

// Adds the time since `mark` to `into` and moves the mark on, when frames are measured.
void lap(bool measuring, Clock::time_point& mark, double& into) {
    if (!measuring) return;
    const Clock::time_point now = Clock::now();
    into = std::chrono::duration<double>(now - mark).count();
    mark = now;
}

} // namespace

void Engine::measureFrames(bool on) {
    measuring_ = on;
    frameTimes_ = {};
    if (!on) return;
    for (const auto& m : modules_)
        frameTimes_.lateByModule.push_back({m.get(), 0});
}

void Engine::frame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    time_.frameCount_++;
    time_.unscaledDelta_ = static_cast<float>(realDelta);
    time_.realNow_ += realDelta;
    if (time_.held_) time_.heldReal_ += realDelta;
    time_.delta_ = std::min(static_cast<float>(realDelta), time_.maxDelta_) * time_.scale();
    time_.now_ += time_.delta_;

    const bool measuring = measuring_;
    Clock::time_point mark = measuring ? Clock::now() : Clock::time_point{};
    forEachModule([&](EngineModule& m) { m.pollInput(); });
    prefs_->deliverReports(); // the store's writer thread cannot log by itself
    lap(measuring, mark, frameTimes_.input);
    runPhysicsSteps();
    lap(measuring, mark, frameTimes_.physics);

    flushStarts();
    runHook(FrameHook::Frame, [](Component& c) { c.onFrame(); });

    scheduler_.step(time_.now_);
    routines_.step(time_.now_, time_.realNow_, time_.frameCount_);
    lap(measuring, mark, frameTimes_.logic);

    if (measuring) {
        frameTimes_.late = 0;
        // By index: a module added meanwhile joins the list of times too.
        for (std::size_t i = 0; i < modules_.size(); ++i) {
            modules_[i]->lateFrame();
            double& took = frameTimes_.lateByModule[i].seconds;
            lap(true, mark, took);
            frameTimes_.late += took;
        }
    } else {
        forEachModule([&](EngineModule& m) { m.lateFrame(); });
    }
    forEachModule([&](EngineModule& m) { m.render(); });
    lap(measuring, mark, frameTimes_.drawing);

    processDestruction();
    if (scenes_->loadPending()) {
        scenes_->performPendingLoad();
        processDestruction(); // copies that removed themselves while waking go now, not a frame later
    }
    lap(measuring, mark, frameTimes_.cleanup);
}

void Engine::runPhysicsSteps() {
    physicsAccumulator_ += time_.delta_;
    int steps = 0;
    // The step length is read anew each step: a component may change it in slow motion.
    while (physicsAccumulator_ >= time_.fixedStep_ * (1.0 - 1e-6)) {
        if (++steps > MaxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0;
            break;
        }
        const float step = time_.fixedStep_;
        physicsAccumulator_ -= step;
        time_.inPhysicsStep_ = true;
        flushStarts();
        runHook(FrameHook::PhysicsStep, [](Component& c) { c.onPhysicsStep(); });
        forEachModule([&](EngineModule& m) { m.stepWorld(step); });
        forEachModule([&](EngineModule& m) { m.afterWorldStep(); });
        time_.inPhysicsStep_ = false;
    }
}

void Engine::flushStarts() {
    // Index loop: a start may create objects whose components start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        c->pendingSlot_ = 0;
        pendingStart_[i] = nullptr;
        if (c->started_ || !c->live_ || c->destroying_) continue;
        c->started_ = true;
        c->onStart();
    }
    pendingStart_.clear();
}

void Engine::runOverlayHooks() {
    runHook(FrameHook::Overlay, [](Component& c) { c.onOverlay(); });
}

// ---- lifecycle ----

void Engine::registerComponent(Component& c) {
    c.counted_ = true;
    ++liveComponents_;
    for (std::size_t k = 0; k < FrameHookCount; ++k) {
        if (c.type_->lacks(static_cast<FrameHook>(k))) continue;
        hookLists_[k].push_back(&c);
        c.hookSlots_[k] = hookLists_[k].size();
    }
}

void Engine::activateComponent(Component& c) {
    if (c.destroying_) return;
    if (!c.woken_) {
        c.woken_ = true;
        c.onWake();
    }
    // The wake may have removed the component or deactivated its object.
    if (c.enabled_ && !c.live_ && !c.destroying_ && c.object_->activeInHierarchy()) enableComponent(c);
}

void Engine::deactivateComponent(Component& c) {
    disableComponent(c);
    if (c.usedRoutines_) routines_.stopAll(c);
}

void Engine::enableComponent(Component& c) {
    if (c.live_ || c.destroying_) return;
    setLive(c, true);
    if (!c.started_ && c.pendingSlot_ == 0) {
        pendingStart_.push_back(&c);
        c.pendingSlot_ = pendingStart_.size();
    }
    c.onEnable();
}

void Engine::disableComponent(Component& c) {
    if (!c.live_) return;
    setLive(c, false);
    c.onDisable();
}

void Engine::forget(Component& c) {
    if (c.live_) setLive(c, false);
    if (c.counted_) {
        c.counted_ = false;
        --liveComponents_;
    }
    if (c.pendingSlot_ != 0) pendingStart_[c.pendingSlot_ - 1] = nullptr;
    for (std::size_t k = 0; k < FrameHookCount; ++k)
        if (c.hookSlots_[k] != 0) {
            hookLists_[k][c.hookSlots_[k] - 1] = nullptr;
            c.hookSlots_[k] = 0;
            ++hookGaps_;
        }
    if (c.usedScheduler_) scheduler_.cancelAll(c);
    if (c.usedRoutines_) routines_.stopAll(c);
}

// ---- live lists ----

void Engine::setLive(Component& c, bool live) {
    c.live_ = live;
    const std::vector<std::size_t>& lineage = c.type_->lineage();
    c.liveSlots_.resize(lineage.size());
    for (std::size_t k = 0; k < lineage.size(); ++k) {
        LiveList& list = listFor(lineage[k]);
        if (live) {
            // Gaps are closed while nobody walks the list; bounded here for lists only ever walked.
            if (list.walkers_ == 0 && list.entries_.size() > 2 * list.members_ + 16) closeGaps(list);
            c.liveSlots_[k] = list.entries_.size();
            list.entries_.push_back(&c);
            ++list.members_;
        } else {
            list.entries_[c.liveSlots_[k]] = nullptr;
            --list.members_;
        }
    }
}

LiveList& Engine::listFor(std::size_t typeId) const {
    if (typeId >= liveLists_.size()) liveLists_.resize(std::max(typeId + 1, ComponentRegistry::count()));
    std::unique_ptr<LiveList>& list = liveLists_[typeId];
    if (!list) {
        list = std::make_unique<LiveList>();
        list->typeId_ = typeId;
    }
    return *list;
}

LiveList& Engine::liveList(const ComponentType& type) const {
    LiveList& list = listFor(type.id());
    if (list.walkers_ == 0 && list.entries_.size() != list.members_) closeGaps(list);
    return list;
}

void Engine::closeGaps(LiveList& list) const {
    std::size_t at = 0;
    for (Component* c : list.entries_) {
        if (!c) continue;
        const std::vector<std::size_t>& lineage = c->type_->lineage();
        const auto k = static_cast<std::size_t>(std::find(lineage.begin(), lineage.end(), list.typeId_) -
                                                lineage.begin());
        c->liveSlots_[k] = at;
        list.entries_[at++] = c;
    }
    list.entries_.resize(at);
}

// ---- objects ----

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* o = owned.get();
    if (parent) {
        o->parent_ = parent;
        o->setActiveInHierarchy(parent->activeInHierarchy_);
        o->destroying_ = parent->destroying_;
        parent->children_.push_back(std::move(owned));
    } else {
        o->scene_ = active_.get();
        active_->roots_.push_back(std::move(owned));
    }
    return o;
}

SceneObject* Engine::createUnderConstruction(std::string name, SceneObject* parent, Scene* scene) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* o = owned.get();
    o->constructing_ = true;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene* home = scene ? scene : active_.get();
        o->scene_ = home;
        home->roots_.push_back(std::move(owned));
    }
    return o;
}

void Engine::finishConstruction(SceneObject& root) {
    // Active flags first, for the whole tree, so that every wake sees the final hierarchy.
    auto settle = [](auto& self, SceneObject& o, bool parentActive) -> void {
        o.constructing_ = false;
        o.setActiveInHierarchy(parentActive && o.activeSelf_);
        for (auto& child : o.children_)
            self(self, *child, o.activeInHierarchy_);
    };
    settle(settle, root, root.parent_ ? root.parent_->activeInHierarchy_ : true);

    auto wake = [this](auto& self, SceneObject& o) -> void {
        if (!o.activeInHierarchy_ || o.destroying_) return;
        for (std::size_t i = 0; i < o.components_.size(); ++i)
            activateComponent(*o.components_[i]);
        for (std::size_t i = 0; i < o.children_.size(); ++i)
            self(self, *o.children_[i]);
    };
    wake(wake, root);
}

void Engine::discardUnderConstruction(SceneObject& root) {
    auto& from = root.parent_ ? root.parent_->children_ : root.scene_->roots_;
    std::erase_if(from, [&](const auto& p) { return p.get() == &root; });
}

void Engine::markDestroying(SceneObject& object) {
    object.destroying_ = true;
    for (auto& c : object.components_)
        c->destroying_ = true;
    for (auto& child : object.children_)
        markDestroying(*child);
}

void Engine::destroy(SceneObject& object, float delay) {
    if (delay > 0) {
        delayedDestroy_.push_back({&object, {}, time_.now_ + delay});
        return;
    }
    if (object.destroying_) return;
    markDestroying(object);
    destroyObjects_.push_back(&object);
}

void Engine::destroy(Component& component, float delay) {
    if (delay > 0) {
        delayedDestroy_.push_back({{}, &component, time_.now_ + delay});
        return;
    }
    if (component.destroying_) return;
    component.destroying_ = true;
    destroyComponents_.push_back(&component);
}

void Engine::keepAcrossLoads(SceneObject& object) {
    SceneObject* root = object.root();
    if (root->scene_ == &persistent_) return;
    auto& from = root->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == root; });
    persistent_.roots_.push_back(std::move(*it));
    from.erase(it);
    root->scene_ = &persistent_;
}

void Engine::processDestruction() {
    std::erase_if(delayedDestroy_, [this](const Delayed& d) {
        if (d.due > time_.now_) return false;
        if (SceneObject* o = d.object.get()) destroy(*o);
        if (Component* c = d.component.get()) destroy(*c);
        return true;
    });
    destroyQueued();
    routines_.collect();
    closeHookGaps();
}

void Engine::destroyQueued() {
    // onDestroy may destroy more; go on until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
        objects.swap(destroyObjects_);
        components.swap(destroyComponents_);
        destroyNow(objects, components);
    }
}

void Engine::destroyNow(const std::vector<SceneObject*>& objects, const std::vector<Component*>& components) {
    // Objects under another doomed object go with it; so do components of doomed objects.
    std::unordered_set<const SceneObject*> doomed(objects.begin(), objects.end());
    auto under = [&](const SceneObject* o) {
        for (const SceneObject* p = o; p; p = p->parent_)
            if (doomed.count(p)) return true;
        return false;
    };
    std::vector<SceneObject*> tops;
    for (SceneObject* o : objects)
        if (!o->parent_ || !under(o->parent_)) tops.push_back(o);
    std::vector<Component*> lone;
    for (Component* c : components)
        if (!under(c->object_)) lone.push_back(c);

    std::vector<Component*> all;
    auto gather = [&](auto& self, SceneObject& o) -> void {
        for (auto& c : o.components_)
            all.push_back(c.get());
        for (auto& child : o.children_)
            self(self, *child);
    };
    for (SceneObject* o : tops)
        gather(gather, *o);
    all.insert(all.end(), lone.begin(), lone.end());

    // Every onDisable of the batch, then every onDestroy, then the memory: hooks of one
    // doomed object may still look at another.
    for (Component* c : all) {
        if (c->live_) {
            setLive(*c, false);
            c->onDisable();
        }
    }
    for (Component* c : all)
        if (c->woken_) c->onDestroy();
    // Scheduled calls and routines go first, in one pass each, so no routine outlives its owner.
    std::unordered_set<const Component*> scheduled, routined;
    for (Component* c : all) {
        if (c->usedScheduler_) scheduled.insert(c);
        if (c->usedRoutines_) routined.insert(c);
        c->usedScheduler_ = c->usedRoutines_ = false;
    }
    if (!scheduled.empty()) scheduler_.cancelOwners(scheduled);
    if (!routined.empty()) {
        routines_.stopOwners(routined);
        routines_.collect();
    }

    // Each owning list is swept once, however many of its entries go.
    std::unordered_set<const Component*> freed(lone.begin(), lone.end());
    std::unordered_set<std::vector<std::unique_ptr<Component>>*> componentLists;
    for (Component* c : lone) {
        forget(*c);
        componentLists.insert(&c->object_->components_);
    }
    for (auto* list : componentLists)
        std::erase_if(*list, [&](const auto& p) { return freed.count(p.get()); });

    std::unordered_set<const SceneObject*> gone(tops.begin(), tops.end());
    std::unordered_set<std::vector<std::unique_ptr<SceneObject>>*> objectLists;
    for (SceneObject* o : tops)
        objectLists.insert(o->parent_ ? &o->parent_->children_ : &o->scene_->roots_);
    for (auto* list : objectLists)
        std::erase_if(*list, [&](const auto& p) { return gone.count(p.get()); });
}

void Engine::destroyAllIn(Scene& scene) {
    // Objects made by onDestroy handlers of this scene go too; a few rounds settle it.
    for (int round = 0; round < 8 && !scene.roots_.empty(); ++round) {
        for (auto& root : scene.roots_)
            if (!root->destroying_) {
                markDestroying(*root);
                destroyObjects_.push_back(root.get());
            }
        destroyQueued();
    }
    scene.roots_.clear();
}

void Engine::closeHookGaps() {
    if (hookGaps_ == 0) return;
    for (std::size_t k = 0; k < FrameHookCount; ++k) {
        std::vector<Component*>& list = hookLists_[k];
        std::size_t at = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->hookSlots_[k] = at + 1;
            list[at++] = c;
        }
        list.resize(at);
    }
    hookGaps_ = 0;
}

void Engine::replaceActiveScene(std::unique_ptr<Scene> next) {
    forEachModule([&](EngineModule& m) { m.sceneUnloading(*active_); });
    destroyAllIn(*active_);
    routines_.collect();
    closeHookGaps();
    active_ = std::move(next);
    time_.held_ = false; // a pause belongs to the scene it was held in
}

void Engine::notifySceneLoaded() {
    forEachModule([&](EngineModule& m) { m.sceneLoaded(*active_); });
}

// ---- lookup ----

namespace {

SceneObject* findByName(SceneObject& o, std::string_view name) {
    // An object on its way out is no longer found: a later copy that removes itself must not
    // take the messages meant for the one that stays.
    if (!o.activeInHierarchy() || o.isDestroying()) return nullptr;
    if (o.name() == name) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (SceneObject* f = findByName(*o.child(i), name)) return f;
    return nullptr;
}

template <class F>
bool walkActive(SceneObject& o, F&& visit) {
    if (!o.activeInHierarchy()) return true;
    if (!visit(o)) return false;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (!walkActive(*o.child(i), visit)) return false;
    return true;
}

} // namespace

SceneObject* Engine::find(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    for (const Scene* s : loadedScenes())
        for (const auto& root : s->roots()) {
            if (slash == std::string_view::npos) {
                if (SceneObject* f = findByName(*root, nameOrPath)) return f;
            } else if (root->name() == nameOrPath.substr(0, slash)) {
                SceneObject* f = root->findChild(nameOrPath.substr(slash + 1));
                if (f && f->activeInHierarchy()) return f;
            }
        }
    return nullptr;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    for (const Scene* s : loadedScenes())
        for (const auto& root : s->roots()) {
            walkActive(*root, [&](SceneObject& o) {
                if (o.compareTag(tag)) found = &o;
                return found == nullptr;
            });
            if (found) return found;
        }
    return nullptr;
}

std::size_t Engine::countWithTag(std::string_view tag) const {
    auto it = tagCounts_.find(tag);
    return it == tagCounts_.end() ? 0 : it->second;
}

void Engine::countTag(std::string_view tag, int change) {
    auto it = tagCounts_.find(tag);
    // Entries stay at zero: a tag that comes back costs no allocation.
    if (it == tagCounts_.end()) it = tagCounts_.emplace(std::string(tag), 0).first;
    it->second = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(it->second) + change);
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const Scene* s : loadedScenes())
        for (const auto& root : s->roots())
            walkActive(*root, [&](SceneObject& o) {
                if (o.compareTag(tag)) found.push_back(&o);
                return true;
            });
    return found;
}

} // namespace engine
