// A named, tagged object in a scene: a transform, children and components. Scenes own entities;
// everyone else holds Ref<Entity>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

// Ties a node of the scene tree to the components that give it behaviour. Components are owned
// here and found by their dynamic type, while the parent and child links are plain pointers that
// own nothing. Searches read components in the order they were attached, and those that go down
// the tree visit an entity before its children, depth first.
class Component;
class Scene;

class Entity : public Object {
public:
    Entity(Scene& scene, std::string name);
    ~Entity() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs onEnable/onDisable on the components of this entity and of its descendants whose
    // activity changes, and stops the routines of those that are disabled.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Entity* parent() const { return parent_; }
    const std::vector<Entity*>& children() const { return children_; }
    // A null parent detaches the entity. Passing the current parent or the entity itself changes
    // nothing.
    void setParent(Entity* parent, bool keepWorldPose = true);
    // A direct child by name, or a path of names separated by '/'.
    Entity* findChild(std::string_view path) const;

    Scene& scene() const { return *scene_; }
    bool destroyRequested() const { return destroyRequested_; }

    // In a live scene with this entity active, onCreate and, if the component is enabled, onEnable
    // have already run when this returns. Values set through the returned reference come too late
    // for those hooks, so pass what they need to the constructor.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // Matches T and types derived from it, whether or not the entity is active; null when nothing
    // fits.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // The check climbs to the root, so one inactive ancestor makes the search come back empty
        // even when this entity's own flag is set.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Entity* child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts with this entity itself before climbing, and inactive entities count too.
    template <class T>
    T* getComponentInParent() const {
        for (const Entity* e = this; e; e = e->parent_)
            if (T* t = e->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;

    void attach(std::unique_ptr<Component> component);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        // An inactive entity cuts off its whole subtree, since nothing below it can be active.
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Entity* child : children_) child->collectInChildren<T>(out, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    Entity* parent_ = nullptr;
    // setParent keeps this list in step with each child's parent_.
    std::vector<Entity*> children_;
    // Declared after parent_ and children_, so both are initialised when the transform receives
    // this entity.
    Transform transform_{*this};
    // Declared last, so components are destroyed first, while the name, links and transform still
    // exist.
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
