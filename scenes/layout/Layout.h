// The farm layout files: entries with typed field readers that report file, entry and field.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

struct LayoutProblems;

// One object of a layout file (a facility, a plot, an unlock sign...). Readers of a missing or
// wrong field record one problem naming the file, the entry and the field, and give the
// fallback, so a builder can run to the end and the first problem is reported.
class LayoutEntry {
 public:
  // node: the entry's parsed value inside its document (kept opaque so builders need no JSON).
  LayoutEntry(const void* node, std::string label, std::shared_ptr<LayoutProblems> problems);

  const std::string& label() const { return where; }
  std::string kind() const;
  std::string name() const;

  bool Has(const std::string& field) const;
  bool IsText(const std::string& field) const;
  double Number(const std::string& field, double minimum, double maximum, double fallback = 0) const;
  float Float(const std::string& field, double minimum, double maximum, float fallback = 0) const {
    return static_cast<float>(Number(field, minimum, maximum, fallback));
  }
  int Int(const std::string& field, int minimum, int maximum, int fallback = 0) const;
  bool Bool(const std::string& field, bool fallback) const;  // absent: the fallback, no problem
  std::string String(const std::string& field, bool allowEmpty = false) const;
  // [x, z] on the ground or [x, y, z]; absent gives the fallback without a problem.
  platform::Vector3 Position(const std::string& field = "position",
                             platform::Vector3 fallback = platform::Vector3(0)) const;
  std::vector<int> IntList(const std::string& field) const;
  std::vector<std::string> StringList(const std::string& field) const;
  // Objects of a list field; absent: none, no problem.
  std::vector<LayoutEntry> Children(const std::string& field) const;
  // An object field; check Has() first.
  LayoutEntry Child(const std::string& field) const;
  // Records a problem found by the caller (a value that breaks a rule of its own).
  void Problem(const std::string& field, const std::string& text) const;

 private:
  const void* node;
  std::string where;
  std::shared_ptr<LayoutProblems> problems;
};

// Every file of data/layout/, in name order. Load checks what all entries share: a kind, a
// name unique across the farm, and positions whose save keys stay apart.
class LayoutDocument {
 public:
  static std::optional<LayoutDocument> Load(const std::string& folder, std::string* error);

  // Entries of one kind, in file and list order.
  std::vector<LayoutEntry> Entries(const std::string& kind) const;
  std::vector<LayoutEntry> AllEntries() const;
  // The first problem recorded by any reader so far, or "".
  std::string FirstProblem() const;

 private:
  struct Files;
  std::shared_ptr<Files> files;
  std::shared_ptr<LayoutProblems> problems;
};
