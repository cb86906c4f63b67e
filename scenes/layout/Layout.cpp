// Layout parsing and the checks every entry shares.
#include "scenes/layout/Layout.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/TextForms.h"
#include "platform/content/ContentJson.h"

using nlohmann::json;

// One list is shared by the document and the entries made from it, so a problem found through a
// copy or a child still reaches the document. Lines keep the order they were found in, and the
// front one is what gets reported.
struct LayoutProblems {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

namespace {

// Gives nullptr for a null node, a node that is no object, or an absent field, so readers need a
// single test. A field written as JSON null is present and gives a pointer; the typed readers then
// complain about its type. The node must really point to a json value, since the cast cannot check
// it.
const json* Field(const void* node, const std::string& field) {
  const json* value = static_cast<const json*>(node);
  if (!value || !value->is_object() || !value->contains(field)) return nullptr;
  return &value->at(field);
}

// Lists of whole numbers hold ids and counts; nothing in a layout comes near this.
constexpr long long kListNumberLimit = 1000000000;

// A stream drops trailing zeros, so a limit of 5 reads "5" where std::to_string would give
// "5.000000".
std::string NumberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

LayoutEntry::LayoutEntry(const void* node, std::string label, std::shared_ptr<LayoutProblems> problems)
    : node(node), where(std::move(label)), problems(std::move(problems)) {}

void LayoutEntry::Problem(const std::string& field, const std::string& text) const {
  // For example: layout/a.json: entry 3 ("Barn"): field "kind": is missing. An empty field name
  // leaves out the middle part. The method can be const because the list lies behind a shared
  // pointer.
  problems->Add(where + (field.empty() ? "" : ": field \"" + field + "\"") + ": " + text);
}

// Like name(), this records nothing and gives "" for a missing or wrong value; Load reads the same
// fields through String() to have them reported.
std::string LayoutEntry::kind() const {
  const json* v = Field(node, "kind");
  return v && v->is_string() ? v->get<std::string>() : "";
}

std::string LayoutEntry::name() const {
  const json* v = Field(node, "name");
  return v && v->is_string() ? v->get<std::string>() : "";
}

bool LayoutEntry::Has(const std::string& field) const { return Field(node, field) != nullptr; }

bool LayoutEntry::IsText(const std::string& field) const {
  const json* v = Field(node, field);
  return v && v->is_string();
}

double LayoutEntry::Number(const std::string& field, double minimum, double maximum, double fallback) const {
  const json* v = Field(node, field);
  if (!v) {
    Problem(field, "is missing");
    return fallback;
  }
  if (!v->is_number()) {
    Problem(field, "must be a number");
    return fallback;
  }
  const double number = v->get<double>();
  // Both limits are allowed values. A number outside them is replaced by the fallback, not clamped
  // to the nearer limit.
  if (number < minimum || number > maximum) {
    Problem(field, "must be between " + NumberText(minimum) + " and " + NumberText(maximum) + ", is " +
                       platform::ShownValue(*v));
    return fallback;
  }
  return number;
}

int LayoutEntry::Int(const std::string& field, int minimum, int maximum, int fallback) const {
  const json* v = Field(node, field);
  // Only numbers with a fraction part in the file are caught here, and 2.0 counts as one. Missing
  // fields and other types go on to Number, so each fault is recorded once.
  if (v && v->is_number() && !v->is_number_integer()) {
    Problem(field, "must be a whole number");
    return fallback;
  }
  return static_cast<int>(Number(field, minimum, maximum, fallback));
}

bool LayoutEntry::Bool(const std::string& field, bool fallback) const {
  const json* v = Field(node, field);
  if (!v) return fallback;
  if (!v->is_boolean()) {
    Problem(field, "must be true or false");
    return fallback;
  }
  return v->get<bool>();
}

std::string LayoutEntry::String(const std::string& field, bool allowEmpty) const {
  const json* v = Field(node, field);
  if (!v) {
    Problem(field, "is missing");
    return "";
  }
  if (!v->is_string()) {
    Problem(field, "must be a text");
    return "";
  }
  std::string text = v->get<std::string>();
  // An empty text is recorded but still returned, so the caller gets "" for every kind of failure.
  if (!allowEmpty && text.empty()) Problem(field, "must not be empty");
  return text;
}

platform::Vector3 LayoutEntry::Position(const std::string& field, platform::Vector3 fallback) const {
  const json* v = Field(node, field);
  if (!v) return fallback;
  // Indexes the array without checking its length, so it may be called only after the size test,
  // as the order of the conditions below ensures.
  auto numbers = [&](size_t count) {
    for (size_t i = 0; i < count; ++i) {
      if (!(*v)[i].is_number() || std::abs((*v)[i].get<double>()) > 10000) return false;
    }
    return true;
  };
  if (v->is_array() && v->size() == 2 && numbers(2)) {
    // The second of two numbers is z, not y: [3, 7] becomes (3, 0, 7).
    return platform::Vector3((*v)[0].get<float>(), 0, (*v)[1].get<float>());
  }
  if (v->is_array() && v->size() == 3 && numbers(3)) {
    return platform::Vector3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
  }
  Problem(field, "must be [x, z] or [x, y, z] with numbers of at most 10000");
  return fallback;
}

std::vector<int> LayoutEntry::IntList(const std::string& field) const {
  std::vector<int> values;
  const json* v = Field(node, field);
  // An absent list is a problem here, while StringList and Children take it as empty.
  if (!v) {
    Problem(field, "is missing");
    return values;
  }
  if (!v->is_array()) {
    Problem(field, "must be a list of whole numbers");
    return values;
  }
  for (const json& item : *v) {
    long long number = 0;
    if (!platform::WholeNumberWithin(item, -kListNumberLimit, kListNumberLimit, number)) {
      Problem(field, "must be a list of whole numbers from " + std::to_string(-kListNumberLimit) + " to " +
                         std::to_string(kListNumberLimit) + ", has " + platform::ShownValue(item));
      // One bad item drops the whole list, so a caller never works with a shortened one.
      return {};
    }
    // The limit of 1000000000 is below the largest 32-bit int, so the cast keeps the value.
    values.push_back(static_cast<int>(number));
  }
  return values;
}

std::vector<std::string> LayoutEntry::StringList(const std::string& field) const {
  std::vector<std::string> values;
  const json* v = Field(node, field);
  if (!v) return values;
  if (!v->is_array()) {
    Problem(field, "must be a list of texts");
    return values;
  }
  for (const json& item : *v) {
    if (!item.is_string()) {
      Problem(field, "must be a list of texts");
      return {};
    }
    values.push_back(item.get<std::string>());
  }
  return values;
}

std::vector<LayoutEntry> LayoutEntry::Children(const std::string& field) const {
  std::vector<LayoutEntry> children;
  const json* v = Field(node, field);
  if (!v) return children;
  if (!v->is_array()) {
    Problem(field, "must be a list");
    return children;
  }
  // The nodes live in the document; each child points into it.
  for (size_t i = 0; i < v->size(); ++i) {
    // The child keeps only this address, so it is usable only while the document's parsed files
    // exist.
    const json* child = &(*v)[i];
    // The label grows from the parent's, for example: layout/a.json: entry 3 ("Barn"): plots 0.
    std::string label = where + ": " + field + " " + std::to_string(i);
    if ((*v)[i].is_object() && (*v)[i].contains("name") && (*v)[i]["name"].is_string()) {
      label += " (\"" + (*v)[i]["name"].get<std::string>() + "\")";
    }
    // The problem is recorded on the parent, yet the child is still added, so positions in the
    // result match those in the file. Reading a required field from such a child reports it as
    // missing.
    if (!(*v)[i].is_object()) Problem(field, "entry " + std::to_string(i) + " must be an object");
    children.emplace_back(child, label, problems);
  }
  return children;
}

LayoutEntry LayoutEntry::Child(const std::string& field) const {
  const json* v = Field(node, field);
  if (v && !v->is_object()) Problem(field, "must be an object");
  // An absent or wrong field gives an entry with a null node: its required readers record "is
  // missing" and its optional ones give their fallbacks.
  return LayoutEntry(v && v->is_object() ? v : nullptr, where + ": " + field, problems);
}

// Owns the parsed values that entries point into. Entries share the problem list but not this, so
// a LayoutDocument or a copy of it must outlive them.
struct LayoutDocument::Files {
  std::vector<std::pair<std::string, json>> roots;  // file name, parsed root
};

namespace {

// Kinds whose objects keep save values under their position, and the key family they use:
// fields, pens and machines share "TimeCooldown"; trees and crop plots have keys of their own.
const std::map<std::string, std::string> kPositionKeyed = {
    {"CropField", "facility"}, {"AnimalPen", "facility"}, {"Machine", "facility"}, {"FruitTree", "tree"}};

}  // namespace

// A file that cannot be read or has the wrong shape ends loading at once. The shared checks
// instead run over all entries and then report the first problem found. Error may be null.
std::optional<LayoutDocument> LayoutDocument::Load(const std::string& folder, std::string* error) {
  namespace fs = std::filesystem;
  LayoutDocument document;
  document.files = std::make_shared<Files>();
  document.problems = std::make_shared<LayoutProblems>();
  std::vector<fs::path> paths;
  std::error_code code;
  // With the error code, a folder that cannot be opened sets code and gives no items instead of
  // throwing.
  for (const auto& item : fs::directory_iterator(folder, code)) {
    if (item.path().extension() == ".json") paths.push_back(item.path());
  }
  if (code || paths.empty()) {
    if (error) *error = "layout: no layout files in " + folder;
    return std::nullopt;
  }
  // Directory order is unspecified; sorting keeps the entry order, and with it the first reported
  // problem, the same from run to run.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    const std::string file = "layout/" + path.filename().string();
    json root;
    std::string problem;
    if (!platform::LoadContentJson(path.string(), file, root, problem)) {
      if (error) *error = problem;
      return std::nullopt;
    }
    if (!root.is_object() || !root.contains("entries") || !root["entries"].is_array()) {
      if (error) *error = file + ": field \"entries\": must be a list";
      return std::nullopt;
    }
    for (size_t i = 0; i < root["entries"].size(); ++i) {
      if (!root["entries"][i].is_object()) {
        if (error) *error = file + ": entry " + std::to_string(i) + ": must be an object with a kind and a name";
        return std::nullopt;
      }
    }
    document.files->roots.emplace_back(file, std::move(root));
  }

  // What every entry shares: a kind, a unique name, position keys that stay apart.
  std::map<std::string, std::string> names, keys;
  // The map keeps the first owner of a name, so the later entry is reported and the message points
  // back to the earlier one. Empty names are skipped because String() has already recorded them.
  auto claimName = [&](const LayoutEntry& entry, const std::string& name) {
    if (name.empty()) return;
    auto [it, fresh] = names.emplace(name, entry.label());
    if (!fresh) entry.Problem("name", "\"" + name + "\" is also the name of " + it->second);
  };
  auto claimKey = [&](const LayoutEntry& entry, platform::Vector3 world, const std::string& family) {
    // There is no separator between x and z, so different places can give the same key: x 1 with z
    // 23 and x 12 with z 3 both read "123" when whole numbers are written plainly. Height is left
    // out, so objects above one another clash too. The family prefix lets a tree and a field share
    // a spot.
    const std::string key = TextForms::FloatText(world.x) + TextForms::FloatText(world.z);
    auto [it, fresh] = keys.emplace(family + ":" + key, entry.label());
    if (!fresh) {
      entry.Problem("position", "its save key ends in \"" + key + "\", as does that of " + it->second +
                                    " (x and z written one after the other must differ)");
    }
  };
  for (const LayoutEntry& entry : document.AllEntries()) {
    // Read for its side effect: a missing, empty or wrongly typed kind is recorded.
    entry.String("kind");
    claimName(entry, entry.String("name"));
    const platform::Vector3 position = entry.Position();
    const std::string kind = entry.kind();
    if (auto family = kPositionKeyed.find(kind); family != kPositionKeyed.end()) {
      claimKey(entry, position, family->second);
      for (const LayoutEntry& plot : entry.Children("plots")) {
        claimName(plot, plot.String("name"));
        // A plot's position is relative to its parent: a field at x 10, z 5 with a plot at x 2, z
        // -1 claims the key for x 12, z 4.
        claimKey(plot, position + plot.Position(), "plot");
      }
    }
  }
  // A document is handed out only with an empty problem list, so what FirstProblem() gives later
  // comes from readers that ran after loading.
  if (!document.problems->lines.empty()) {
    if (error) *error = document.problems->lines.front();
    return std::nullopt;
  }
  return document;
}

// Builds new entries on each call, but they point to the same nodes and carry the same labels, so
// entries from separate calls report alike.
std::vector<LayoutEntry> LayoutDocument::AllEntries() const {
  std::vector<LayoutEntry> entries;
  for (const auto& [file, root] : files->roots) {
    const json& list = root.at("entries");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string label = file + ": entry " + std::to_string(i);
      if (list[i].is_object() && list[i].contains("name") && list[i]["name"].is_string()) {
        label += " (\"" + list[i]["name"].get<std::string>() + "\")";
      }
      entries.emplace_back(&list[i], label, problems);
    }
  }
  return entries;
}

std::vector<LayoutEntry> LayoutDocument::Entries(const std::string& kind) const {
  std::vector<LayoutEntry> matching;
  for (const LayoutEntry& entry : AllEntries()) {
    if (entry.kind() == kind) matching.push_back(entry);
  }
  return matching;
}

std::string LayoutDocument::FirstProblem() const { return problems->lines.empty() ? "" : problems->lines.front(); }
