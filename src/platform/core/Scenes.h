// Scene registry and loader. Loads are deferred to the end of the frame; the entities kept across
// loads live in a scene of their own and stay enabled with their subscriptions.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Component;
class Entity;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void registerScene(const std::string& name, SceneBuilder builder);
    bool exists(std::string_view name) const;
    std::vector<std::string> names() const;

    // Requests a load at the end of this frame. An unknown name logs an error and is ignored.
    void load(const std::string& name);
    void reload();
    bool loadPending() const { return !pending_.empty(); }
    // Performs a pending load now (the frame loop calls this in its last step).
    void applyPendingLoad();
    // Loads at once; for start-up and tests.
    void loadNow(const std::string& name);

    const std::string& activeName() const;
    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    void keepAcrossLoads(Entity& entity);

    // Destroys every entity, kept ones included (engine shutdown).
    void unloadAll();

    void requestDestroy(Entity& entity);
    void applyDestroys();

    // Calls `fn` for every component of every active entity, kept ones first, in creation order.
    // Entities added during the walk are visited too.
    void forEachLiveComponent(const std::function<void(Component&)>& fn);
    template <class Fn>
    void forEachEntity(Fn&& fn) const;

private:
    void walk(Scene& scene, const std::function<void(Component&)>& fn);
    void unload(Scene& scene);
    void moveToPersistent(Entity& entity);

    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::string pending_;
    std::vector<Ref<Entity>> destroyQueue_;
};

// Facade for components: the running engine's scene manager.
struct Scenes {
    static void load(const std::string& name);
    static void reload();
    static const std::string& activeName();
    static bool exists(std::string_view name);
};

void keepAcrossLoads(Entity& entity);
// Destroys the entity and its children at the end of the frame.
void destroy(Entity& entity);
// Creates an entity in the active scene at run time.
Entity& createEntity(std::string name, Entity* parent = nullptr);

}  // namespace platform

#include "platform/core/Scene.h"

namespace platform {
template <class Fn>
void SceneManager::forEachEntity(Fn&& fn) const {
    for (const Scene* s : {persistent_.get(), active_.get()})
        for (std::size_t i = 0; i < s->entities().size(); ++i) fn(*s->entities()[i]);
}
}  // namespace platform
