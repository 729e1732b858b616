// Entity hierarchy and activation.
#include "platform/core/Entity.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"

namespace platform {

// Keeps the entity tree consistent while activity flags and parent links change. An entity is
// active only when its own flag and those of all its ancestors are set, so setActive and setParent
// compare that answer before and after a change and call Lifecycle::propagate only when it flips.
// attach takes ownership of a component and, in a live scene, activates it at once if the entity
// is active.
Entity::Entity(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Entity::~Entity() = default;

bool Entity::activeInHierarchy() const {
    for (const Entity* e = this; e; e = e->parent_)
        if (!e->activeSelf_) return false;
    return true;
}

void Entity::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent the flag changes but both answers stay false, so no hooks run.
    const bool before = activeInHierarchy();
    activeSelf_ = active;
    const bool after = activeInHierarchy();
    if (before != after) Lifecycle::propagate(*this, after);
}

void Entity::setParent(Entity* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    // The pose is read while the old parent is still linked and written back after relinking.
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    const bool before = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    }
    const bool after = activeInHierarchy();
    if (before != after) Lifecycle::propagate(*this, after);
}

Entity* Entity::findChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Entity* child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name: for "a/b", an "a" without a "b" does not end the search; the
        // next "a" is tried.
        if (Entity* found = child->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Entity::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.entity_ = this;
    components_.push_back(std::move(component));
    if (scene_->live() && activeInHierarchy()) Lifecycle::activate(c);
}

}  // namespace platform
