// Base of everything a scene owns, and the weak reference that others hold to it.
// A Ref reads as empty once its target is destroyed; it never keeps the target alive.
#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

namespace platform {

class Object {
public:
    Object() : alive_(std::make_shared<char>(1)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Expires when the object is destroyed.
    std::weak_ptr<const void> aliveToken() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = target->aliveToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "Ref used after its target was destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace platform
