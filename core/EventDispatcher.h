// The event bus: publish/subscribe by event id with one untyped payload.
#pragma once

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/EventID.h"
#include "core/Payload.h"
#include "platform/Behaviour.h"

namespace Observer {

// A listener object bound to one of its handlers. Two callbacks are equal when they name the
// same object and the same handler, so a fresh Bind() finds the registered one for removal.
class Callback {
 public:
  Callback() = default;

  // Bind<&Listener::OnEvent>(this): the handler is known at compile time, so a post calls it
  // through one direct thunk.
  template <auto Handler, class T>
  static Callback Bind(T* listener) {
    Callback callback = Identify(listener, Handler);
    callback.invoke = [](const Callback& self, const Payload& payload) {
      (static_cast<T*>(self.listener)->*Handler)(payload);
    };
    return callback;
  }

  // Bind(this, &Listener::OnEvent): the same callback for a handler given at run time.
  template <class T>
  static Callback Bind(T* listener, void (T::*handler)(const Payload&)) {
    return Identify(listener, handler);
  }

  explicit operator bool() const { return listener != nullptr; }
  // Equal when they name the same object and the same handler, however they were bound.
  bool operator==(const Callback& other) const {
    return listener == other.listener && std::memcmp(handlerBytes, other.handlerBytes, sizeof(handlerBytes)) == 0;
  }
  void operator()(const Payload& payload) const { invoke(*this, payload); }

 private:
  template <class T>
  static Callback Identify(T* listener, void (T::*handler)(const Payload&)) {
    Callback callback;
    callback.listener = listener;
    static_assert(sizeof(handler) <= sizeof(callback.handlerBytes));
    std::memcpy(callback.handlerBytes, &handler, sizeof(handler));
    callback.invoke = [](const Callback& self, const Payload& payload) {
      void (T::*method)(const Payload&);
      std::memcpy(&method, self.handlerBytes, sizeof(method));
      (static_cast<T*>(self.listener)->*method)(payload);
    };
    return callback;
  }

  void* listener = nullptr;
  void (*invoke)(const Callback&, const Payload&) = nullptr;
  unsigned char handlerBytes[2 * sizeof(void*)] = {};
};

// The singleton bus, a behaviour on a scene object of its own.
class EventDispatcher : public platform::Behaviour {
 public:
  // The live dispatcher, created in the active scene when there is none.
  static EventDispatcher& Instance();
  static bool HasInstance();

  ~EventDispatcher() override;
  void Awake() override;
  void OnDestroy() override;

  void RegisterListener(EventID eventID, const Callback& callback);
  void RemoveListener(EventID eventID, const Callback& callback);
  void PostEvent(EventID eventID, const Payload& param = {}) {
    const auto index = static_cast<size_t>(eventID);
    if (!present[index]) return;
    ListenerList* list = lists[index];
    if (list->callbacks.empty()) return DropEmpty(index);
    // Handlers may change the registrations; this post keeps walking the list it began with.
    ++list->posting;
    const Callback* callbacks = list->callbacks.data();
    const size_t count = list->callbacks.size();
    try {
      for (size_t i = 0; i < count; ++i) callbacks[i](param);
    } catch (...) {
      // A handler that throws ends the post and reaches the poster.
      Release(list);
      throw;
    }
    Release(list);
  }
  void ClearAllListener();

  // Whether the event has an entry (possibly an empty list); for tests of the entry rules.
  bool HasEntry(EventID eventID) const;
  size_t ListenerCount(EventID eventID) const;

 private:
  // A listener list shared with the posts that are walking it. A change while a post holds it
  // replaces it with a changed copy, so every post calls the list as it was when it began.
  struct ListenerList {
    std::vector<Callback> callbacks;
    int posting = 0;
  };
  ListenerList* Writable(EventID eventID);
  void Release(ListenerList* list) {
    if (--list->posting == 0 && !retired.empty()) FreeRetired(list);
  }
  void FreeRetired(ListenerList* list);
  void DropEmpty(size_t index);

  ListenerList* lists[kEventCount] = {};
  bool present[kEventCount] = {};
  std::vector<ListenerList*> retired;  // replaced lists still walked by a post
};

// The free forms callers use; the first argument names the caller and is otherwise ignored.
template <class Sender>
void RegisterListener(Sender*, EventID eventID, const Callback& callback) {
  EventDispatcher::Instance().RegisterListener(eventID, callback);
}
template <class Sender>
void PostEvent(Sender*, EventID eventID, const Payload& param) {
  EventDispatcher::Instance().PostEvent(eventID, param);
}
template <class Sender>
void PostEvent(Sender*, EventID eventID) {
  EventDispatcher::Instance().PostEvent(eventID, Payload{});
}

}  // namespace Observer
