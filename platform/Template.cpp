// The process-wide template table.
#include "platform/Template.h"

namespace platform {

std::vector<std::unique_ptr<Template>>& Templates::All() {
  static std::vector<std::unique_ptr<Template>> all;
  return all;
}

const Template& Templates::Register(const std::string& name, TemplateBuilder builder) {
  All().push_back(std::make_unique<Template>(name, std::move(builder)));
  return *All().back();
}

const Template* Templates::Find(const std::string& name) {
  // The latest registration of a name wins.
  for (auto it = All().rbegin(); it != All().rend(); ++it) {
    if ((*it)->name == name) return it->get();
  }
  return nullptr;
}

void Templates::Clear() { All().clear(); }

}  // namespace platform
