#pragma once
// A slot for a receiver that a higher layer registers at start-up. There is no do-nothing
// default: a call through a slot nobody filled is a programming error and throws, and a
// composition checks its slots once before it starts.
#include <stdexcept>
#include <string>

// One receiver slot: registered once; used before it is registered it throws, naming what
// is missing.
template <typename T> class ReceiverSlot {
public:
  explicit ReceiverSlot(const char* name) : name_(name) {}
  ReceiverSlot(const ReceiverSlot&) = delete;
  ReceiverSlot& operator=(const ReceiverSlot&) = delete;

  void Register(T& receiver) {
    if (receiver_ != nullptr)
      throw std::logic_error(std::string("the ") + name_ + " receiver is registered twice");
    receiver_ = &receiver;
  }
  bool Registered() const { return receiver_ != nullptr; }
  const char* Name() const { return name_; }

  T& operator*() const { return Get(); }
  T* operator->() const { return &Get(); }

private:
  T& Get() const {
    if (receiver_ == nullptr)
      throw std::logic_error(std::string("no ") + name_ + " receiver is registered");
    return *receiver_;
  }

  const char* name_;
  T* receiver_ = nullptr;
};

// Throws for the first slot not registered: the start-up check of a composition.
template <typename... Slots> void RequireRegistered(const Slots&... receivers) {
  const char* missing = nullptr;
  ((missing = missing == nullptr && !receivers.Registered() ? receivers.Name() : missing), ...);
  if (missing != nullptr)
    throw std::logic_error(std::string("no ") + missing + " receiver is registered");
}
