// A set of entities loaded together under one name. The scene owns its entities; destroying the
// scene destroys them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Entity.h"

namespace platform {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Entity& createEntity(std::string name, Entity* parent = nullptr);
    const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
    // While a scene is being built, activation runs no callbacks; the loader runs them after.
    bool live() const { return live_; }

private:
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<Entity>> entities_;
    bool live_ = true;
};

}  // namespace platform
