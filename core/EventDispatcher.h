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

  template <class T>
  static Callback Bind(T* listener, void (T::*handler)(const Payload&)) {
    Callback callback;
    callback.listener = listener;
    static_assert(sizeof(handler) <= sizeof(callback.handlerBytes));
    std::memcpy(callback.handlerBytes, &handler, sizeof(handler));
    callback.invoke = [](void* target, const unsigned char* bytes, const Payload& payload) {
      void (T::*method)(const Payload&);
      std::memcpy(&method, bytes, sizeof(method));
      (static_cast<T*>(target)->*method)(payload);
    };
    return callback;
  }

  explicit operator bool() const { return invoke != nullptr; }
  bool operator==(const Callback& other) const {
    return listener == other.listener && invoke == other.invoke &&
           std::memcmp(handlerBytes, other.handlerBytes, sizeof(handlerBytes)) == 0;
  }
  void operator()(const Payload& payload) const { invoke(listener, handlerBytes, payload); }

 private:
  void* listener = nullptr;
  unsigned char handlerBytes[2 * sizeof(void*)] = {};
  void (*invoke)(void*, const unsigned char*, const Payload&) = nullptr;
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
  void PostEvent(EventID eventID, const Payload& param = {});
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
  void Release(ListenerList* list);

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
