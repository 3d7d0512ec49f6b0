#pragma once

#include <memory>

namespace engine {

// A handle to an object or a component that compares empty once its target has been
// destroyed (at the end of the frame in which destruction was asked for). Hold these
// across frames instead of raw pointers; class-wide instance registrations are Refs.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null Ref reads naturally
  Ref(T* target) {        // NOLINT: conversion from a live target is the common case
    if (target != nullptr) target_ = std::static_pointer_cast<T>(target->shared_from_this());
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  // The target, or nullptr when empty or destroyed.
  [[nodiscard]] T* get() const {
    T* target = target_.lock().get();
    return (target != nullptr && !target->isDestroyed()) ? target : nullptr;
  }
  [[nodiscard]] explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  void reset() { target_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace engine
