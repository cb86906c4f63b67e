// The event bus singleton and its copy-on-write listener lists.
#include "core/EventDispatcher.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace Observer {
namespace {
// Keeps one listener list per event id and finds the live bus through this handle. Registering and
// removing both go through Writable, which swaps in a copy when a post is walking the list; the
// old list then waits in retired until the last post on it lets go. Removing the last listener
// leaves an empty entry, which the next post of that event drops.
platform::Handle<EventDispatcher> current;
}

EventDispatcher& EventDispatcher::Instance() {
  // A bus whose object is already marked destroyed counts as gone, so the caller gets a new one.
  if (EventDispatcher* live = current.Get(); live && !live->gameObject()->IsDestroyed()) return *live;
  platform::GameObject* holder = platform::GameObject::Create("Singleton - EventDispatcher");
  auto* created = holder->AddComponent<EventDispatcher>();
  // Set here too, so the handle is right whether or not Awake has run for the new component.
  current = created;
  return *created;
}

bool EventDispatcher::HasInstance() {
  EventDispatcher* live = current.Get();
  return live && !live->gameObject()->IsDestroyed();
}

EventDispatcher::~EventDispatcher() {
  for (ListenerList*& list : lists) {
    delete list;
    list = nullptr;
  }
  for (ListenerList* list : retired) delete list;
}

void EventDispatcher::Awake() {
  if (EventDispatcher* live = current.Get(); live && live != this && !live->gameObject()->IsDestroyed()) {
    // A second bus removes itself; the live one keeps its listeners.
    platform::GameObject::Destroy(gameObject());
    return;
  }
  current = this;
}

void EventDispatcher::OnDestroy() {
  // A duplicate that removed itself is not current, so its end leaves the live bus and its
  // listeners alone.
  if (current.Get() == this) {
    ClearAllListener();
    current.Reset();
  }
}

// Returns a list that may be changed at once. A copy starts with posting at 0 because no post
// walks it yet, so a second change during the same post edits that copy and makes no further one.
EventDispatcher::ListenerList* EventDispatcher::Writable(EventID eventID) {
  const auto index = static_cast<size_t>(eventID);
  ListenerList*& list = lists[index];
  if (!list) {
    list = new ListenerList();
  } else if (list->posting > 0) {
    auto* copy = new ListenerList{list->callbacks, 0};
    retired.push_back(list);
    list = copy;
  }
  present[index] = true;
  return list;
}

// A list not found in retired is still in use under its event, so it must not be deleted.
void EventDispatcher::FreeRetired(ListenerList* list) {
  auto it = std::find(retired.begin(), retired.end(), list);
  if (it != retired.end()) {
    retired.erase(it);
    delete list;
  }
}

void EventDispatcher::RegisterListener(EventID eventID, const Callback& callback) {
  ListenerList* list = Writable(eventID);
  // An empty callback still creates the entry, only with nothing in it.
  if (callback) list->callbacks.push_back(callback);
}

void EventDispatcher::RemoveListener(EventID eventID, const Callback& callback) {
  const auto index = static_cast<size_t>(eventID);
  if (!present[index]) return;
  const std::vector<Callback>& callbacks = lists[index]->callbacks;
  auto last = std::find(callbacks.rbegin(), callbacks.rend(), callback);
  if (last == callbacks.rend()) return;
  // The search ran from the back, so the newest of equal registrations goes: in A, B, A the base
  // is 3 and the position 2. An index is kept, not an iterator, because Writable may swap the list
  // for a copy.
  const auto position = static_cast<size_t>(std::distance(callbacks.begin(), last.base()) - 1);
  ListenerList* list = Writable(eventID);
  list->callbacks.erase(list->callbacks.begin() + static_cast<std::ptrdiff_t>(position));
}

void EventDispatcher::DropEmpty(size_t index) {
  // An entry left empty by its last removal is dropped by the next post.
  present[index] = false;
  ListenerList*& list = lists[index];
  if (list->posting == 0) {
    delete list;
    list = nullptr;
  }
}

void EventDispatcher::ClearAllListener() {
  for (size_t index = 0; index < static_cast<size_t>(kEventCount); ++index) {
    ListenerList*& list = lists[index];
    if (list) {
      // A post in progress still reads this list, so it is retired and its release deletes it.
      if (list->posting > 0) retired.push_back(list);
      else delete list;
      list = nullptr;
    }
    present[index] = false;
  }
}

bool EventDispatcher::HasEntry(EventID eventID) const { return present[static_cast<size_t>(eventID)]; }

size_t EventDispatcher::ListenerCount(EventID eventID) const {
  const auto index = static_cast<size_t>(eventID);
  return present[index] && lists[index] ? lists[index]->callbacks.size() : 0;
}

}  // namespace Observer
