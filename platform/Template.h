// Named builders of object hierarchies (prefabs), compared by identity.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

// Builds a fresh hierarchy under the given parent and returns its root.
using TemplateBuilder = std::function<GameObject*(GameObject* parent)>;

class Template {
 public:
  Template(std::string name, TemplateBuilder builder) : name(std::move(name)), builder(std::move(builder)) {}
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  const std::string name;
  const TemplateBuilder builder;
};

// Process-wide table of templates; a template registered once lives for the whole run.
class Templates {
 public:
  static const Template& Register(const std::string& name, TemplateBuilder builder);
  static const Template* Find(const std::string& name);
  static void Clear();

 private:
  static std::vector<std::unique_ptr<Template>>& All();
};

}  // namespace platform
