// Component accessors that reach through to the owning game object.
#include "platform/Component.h"

#include "platform/GameObject.h"

namespace platform {

const std::string& Component::name() const { return owner->name; }
const std::string& Component::tag() const { return owner->tag; }
bool Component::CompareTag(const std::string& value) const { return owner && owner->tag == value; }

}  // namespace platform
