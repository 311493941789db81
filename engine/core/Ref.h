#pragma once
// Handles to scene objects and their components. A handle never owns: the scene does.
// A handle to something destroyed tests false; using it is a programming error.
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace stripes {

// Shared between an object and every handle to it; outlives the object.
struct LifeToken {
    bool alive = true;
};

[[noreturn]] inline void deadHandleUsed() {
    std::fprintf(stderr, "W fatal: a handle to a destroyed object was used\n");
    std::abort();
}

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::shared_ptr<LifeToken> token) : ptr_(target), token_(std::move(token)) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.unsafeGet()), token_(other.token()) {}

    // The existence test.
    bool alive() const { return ptr_ && token_ && token_->alive; }
    explicit operator bool() const { return alive(); }

    T* get() const { return alive() ? ptr_ : nullptr; }
    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }

    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    T* unsafeGet() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

  private:
    T* checked() const {
        if (!alive())
            deadHandleUsed();
        return ptr_;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace stripes
