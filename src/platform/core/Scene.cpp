// Scene ownership of entities.
#include "platform/core/Scene.h"

#include "platform/core/Component.h"
#include "platform/core/Entity.h"

namespace platform {

// Builds each entity inside the scene's own list and parents it there; callers get a reference
// while the scene keeps ownership.
Scene::~Scene() = default;

Entity& Scene::createEntity(std::string name, Entity* parent) {
    entities_.push_back(std::make_unique<Entity>(*this, std::move(name)));
    Entity& e = *entities_.back();
    if (parent) e.setParent(parent, false);
    return e;
}

}  // namespace platform
