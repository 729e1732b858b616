// Scene registry, deferred loads, the kept scene, deferred destroys.
#include "platform/core/Scenes.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"

namespace platform {

// Keeps named scene builders and two scenes: the active one, which a load replaces, and a
// persistent one, which a load does not unload. Requested loads and destroys are only recorded and
// take effect in applyPendingLoad and applyDestroys, so an entity asking from a callback still
// exists until then. loadNow flushes destroys, empties the old scene, runs the builder, then
// activates and starts what it built. The free functions at the end forward to the current
// engine's manager.
SceneManager::SceneManager()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")), active_(std::make_unique<Scene>("")) {}

SceneManager::~SceneManager() { unloadAll(); }

void SceneManager::unloadAll() {
    unload(*active_);
    unload(*persistent_);
}

void SceneManager::registerScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::exists(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> SceneManager::names() const {
    std::vector<std::string> out;
    for (auto& [name, _] : builders_) out.push_back(name);
    return out;
}

const std::string& SceneManager::activeName() const { return active_->name(); }

void SceneManager::load(const std::string& name) {
    if (!exists(name)) {
        log::error("no scene named \"" + name + "\"");
        return;
    }
    // One slot, not a queue: the last valid request before the load wins.
    pending_ = name;
}

void SceneManager::reload() { load(active_->name()); }

void SceneManager::applyPendingLoad() {
    if (pending_.empty()) return;
    // Emptied before the load, so a load requested by one of the new scene's callbacks stays
    // pending for the next call.
    const std::string name = std::exchange(pending_, {});
    loadNow(name);
}

void SceneManager::unload(Scene& scene) {
    // Disable everything first so no handler of the old scene is reached from a later hook.
    for (auto& e : scene.entities_)
        if (!e->parent() && e->activeInHierarchy()) Lifecycle::propagate(*e, false);
    for (auto& e : scene.entities_)
        for (auto& c : e->components_) Lifecycle::destroy(*c);
    scene.entities_.clear();
}

void SceneManager::loadNow(const std::string& name) {
    auto it = builders_.find(name);
    // Checked before anything is torn down, so an unknown name leaves the active scene as it was.
    if (it == builders_.end()) {
        log::error("no scene named \"" + name + "\"");
        return;
    }
    applyDestroys();
    unload(*active_);
    active_ = std::make_unique<Scene>(name);  // activeName() names the new scene while it builds
    active_->live_ = false;
    it->second(*active_);
    active_->live_ = true;
    // A snapshot: a component may keep its entity across loads from onCreate, which moves it.
    std::vector<Ref<Entity>> built;
    for (auto& e : active_->entities_) built.emplace_back(e.get());
    for (Ref<Entity>& ref : built) {
        Entity* e = ref.get();
        if (!e || !e->activeInHierarchy()) continue;
        // By index with the size read again, since a callback may add components and reallocate
        // the vector.
        for (std::size_t k = 0; k < e->components_.size(); ++k) Lifecycle::activate(*e->components_[k]);
    }
    // A second pass, so loadNow starts nothing until the activation pass has gone over every built
    // entity.
    for (Ref<Entity>& ref : built) {
        Entity* e = ref.get();
        if (!e || !e->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < e->components_.size(); ++k) Lifecycle::ensureStarted(*e->components_[k]);
    }
}

void SceneManager::keepAcrossLoads(Entity& entity) {
    // The whole tree moves from its root: a kept child under a parent left behind would lose that
    // parent at the next unload.
    Entity* root = &entity;
    while (root->parent()) root = root->parent();
    if (&root->scene() == persistent_.get()) return;
    moveToPersistent(*root);
}

void SceneManager::moveToPersistent(Entity& entity) {
    Scene& from = entity.scene();
    auto it = std::find_if(from.entities_.begin(), from.entities_.end(),
                           [&](const std::unique_ptr<Entity>& p) { return p.get() == &entity; });
    if (it == from.entities_.end()) return;
    std::unique_ptr<Entity> owned = std::move(*it);
    from.entities_.erase(it);
    // applyDestroys finds the owning list through scene_, so it must change together with the
    // list.
    owned->scene_ = persistent_.get();
    persistent_->entities_.push_back(std::move(owned));
    for (Entity* child : entity.children()) moveToPersistent(*child);
}

void SceneManager::requestDestroy(Entity& entity) {
    if (entity.destroyRequested_) return;
    entity.destroyRequested_ = true;
    destroyQueue_.emplace_back(&entity);
}

void SceneManager::applyDestroys() {
    // Disabling or destroying a component may request more destroys. They land in the emptied
    // member queue and run in the next round.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Entity>> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Ref<Entity>& ref : queue) {
            Entity* e = ref.get();
            // A child queued as well as its parent has already gone with it by its own turn.
            if (!e) continue;
            // Children go with their parent.
            std::vector<Entity*> doomed;
            // Collected before anything is freed. For R with children A and B the order is R, B,
            // A, because the stack pops the last child first.
            std::vector<Entity*> stack{e};
            while (!stack.empty()) {
                Entity* x = stack.back();
                stack.pop_back();
                doomed.push_back(x);
                for (Entity* c : x->children()) stack.push_back(c);
            }
            if (e->activeInHierarchy()) Lifecycle::propagate(*e, false);
            for (Entity* x : doomed)
                for (auto& c : x->components_) Lifecycle::destroy(*c);
            // A surviving parent must not keep a pointer to the freed entity.
            if (e->parent()) std::erase(e->parent()->children_, e);
            e->parent_ = nullptr;
            for (Entity* x : doomed) {
                auto& list = x->scene_->entities_;
                std::erase_if(list, [x](const std::unique_ptr<Entity>& p) { return p.get() == x; });
            }
        }
    }
}

void SceneManager::walk(Scene& scene, const std::function<void(Component&)>& fn) {
    for (std::size_t i = 0; i < scene.entities_.size(); ++i) {
        Entity& e = *scene.entities_[i];
        if (!e.activeInHierarchy()) continue;
        for (std::size_t k = 0; k < e.components_.size(); ++k) {
            Component& c = *e.components_[k];
            if (c.isActiveAndEnabled()) fn(c);
            // fn may move or remove this entity. Only its address is compared, and its components
            // are not read again once slot i holds something else.
            if (i >= scene.entities_.size() || scene.entities_[i].get() != &e) break;
        }
    }
}

void SceneManager::forEachLiveComponent(const std::function<void(Component&)>& fn) {
    walk(*persistent_, fn);
    walk(*active_, fn);
}

void Scenes::load(const std::string& name) { Engine::current().scenes().load(name); }
void Scenes::reload() { Engine::current().scenes().reload(); }
const std::string& Scenes::activeName() { return Engine::current().scenes().activeName(); }
bool Scenes::exists(std::string_view name) { return Engine::current().scenes().exists(name); }

void keepAcrossLoads(Entity& entity) { Engine::current().scenes().keepAcrossLoads(entity); }
void destroy(Entity& entity) { Engine::current().scenes().requestDestroy(entity); }
Entity& createEntity(std::string name, Entity* parent) {
    return Engine::current().scenes().active().createEntity(std::move(name), parent);
}

}  // namespace platform
