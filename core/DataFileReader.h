// Reading one content file with messages that name file, entry and field; shared by the loaders
// of the content tables and nothing else.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/DataRecords.h"
#include "platform/Look.h"
#include "platform/content/ContentJson.h"

namespace datafile {

using nlohmann::json;

// Reads a JSON content file and turns the first problem found into a thrown DataError whose text
// says where it lies. FileReader loads the file and checks its outer shape; Entry then wraps one
// item and checks a field's kind, and its range where one is given, before handing out the value.
// Entry keeps references to the reader and the JSON, so both must outlive it. The free functions
// build labels and check names, shapes and colours.
struct DataError {
  std::string message;
};

// One file being read: every problem names it, the entry and the field.
class FileReader {
 public:
  // Construction either leaves an object in root or throws, so the methods below can look up keys
  // without testing for that again.
  FileReader(const std::string& folder, const std::string& name) : file(name) {
    std::string problem;
    if (!platform::LoadContentJson(folder + "/" + name, name, root, problem)) throw DataError{problem};
    if (!root.is_object()) Fail("", "", "the file must hold a JSON object");
  }

  // An empty entry or field is left out of the text. With both given, a message reads like:
  // file.json: row 3 ("Hen"): field "size": is missing.
  [[noreturn]] void Fail(const std::string& entry, const std::string& field, const std::string& problem) const {
    std::string where = file;
    if (!entry.empty()) where += ": " + entry;
    if (!field.empty()) where += ": field \"" + field + "\"";
    throw DataError{where + ": " + problem};
  }

  const json& Array(const std::string& key, size_t minimum) const {
    // On a const object, root[key] is undefined for a missing key, so contains has to be asked
    // first.
    if (!root.contains(key) || !root[key].is_array()) Fail("", key, "must be a list");
    if (root[key].size() < minimum) {
      Fail("", key, "needs at least " + std::to_string(minimum) + " entries, has " + std::to_string(root[key].size()));
    }
    return root[key];
  }
  const json& Object(const std::string& key) const {
    if (!root.contains(key) || !root[key].is_object()) Fail("", key, "must be an object");
    return root[key];
  }

  std::string file;
  json root;
};

// One entry of a list, with typed field readers.
class Entry {
 public:
  Entry(const FileReader& reader, const json& value, std::string label)
      : reader(reader), value(value), label(std::move(label)) {
    // Uses this->label because the parameter of the same name has already been moved from.
    if (!value.is_object()) reader.Fail(this->label, "", "must be an object");
  }

  double Number(const std::string& field, double minimum, double maximum) const {
    const json& v = Field(field);
    if (!v.is_number()) reader.Fail(label, field, "must be a number");
    const double number = v.get<double>();
    // Both bounds are themselves allowed.
    if (number < minimum || number > maximum) {
      reader.Fail(label, field,
                  "must be between " + Text(minimum) + " and " + Text(maximum) + ", is " + platform::ShownValue(v));
    }
    return number;
  }
  // The range is checked as a double, before narrowing, so the bounds should fit a float.
  float Float(const std::string& field, double minimum, double maximum) const {
    return static_cast<float>(Number(field, minimum, maximum));
  }
  int Int(const std::string& field, int minimum, int maximum) const {
    const json& v = Field(field);
    // The test is on how the number is written: 3.0 is parsed as floating point and refused,
    // though its value is whole.
    if (!v.is_number_integer()) reader.Fail(label, field, "must be a whole number");
    long long number = 0;
    if (!platform::WholeNumberWithin(v, minimum, maximum, number)) {
      reader.Fail(label, field,
                  "must be between " + std::to_string(minimum) + " and " + std::to_string(maximum) + ", is " +
                      platform::ShownValue(v));
    }
    // The range check has passed and both bounds are ints, so this cast loses nothing.
    return static_cast<int>(number);
  }
  std::string String(const std::string& field, bool allowEmpty = false) const {
    const json& v = Field(field);
    if (!v.is_string()) reader.Fail(label, field, "must be a text");
    std::string text = v.get<std::string>();
    if (!allowEmpty && text.empty()) reader.Fail(label, field, "must not be empty");
    return text;
  }
  // The reference points into the file's JSON and lives only as long as that does.
  const json& List(const std::string& field) const {
    const json& v = Field(field);
    if (!v.is_array()) reader.Fail(label, field, "must be a list");
    return v;
  }
  bool Has(const std::string& field) const { return value.contains(field); }
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    reader.Fail(label, field, problem);
  }

 private:
  // The typed readers all fetch through here, so a missing field is reported as missing before its
  // kind is tested.
  const json& Field(const std::string& field) const {
    if (!value.contains(field)) reader.Fail(label, field, "is missing");
    return value[field];
  }
  // A stream drops trailing zeros, so a bound of 0.5 reads "0.5" where std::to_string would give
  // "0.500000".
  static std::string Text(double number) {
    std::ostringstream out;
    out << number;
    return out.str();
  }
  const FileReader& reader;
  const json& value;
  std::string label;
};

// Accepts any JSON value and adds the name only when there is one in text form, so a malformed
// entry still gets a usable label.
inline std::string Label(const char* kind, size_t index, const json& value) {
  std::string label = std::string(kind) + " " + std::to_string(index);
  if (value.is_object() && value.contains("name") && value["name"].is_string()) {
    label += " (\"" + value["name"].get<std::string>() + "\")";
  }
  return label;
}

// Fits in an int, so it can serve as a bound for Int as well as Number.
inline constexpr int kBig = 1000000000;

// The loop stops at Count, so a new kind must stand before Count to be accepted here and listed by
// ShapeNames. The match is exact, including case.
inline bool KnownShape(const std::string& name) {
  for (int kind = 0; kind < static_cast<int>(platform::ShapeKind::Count); ++kind) {
    if (name == platform::ShapeKindName(static_cast<platform::ShapeKind>(kind))) return true;
  }
  return false;
}

inline std::string ShapeNames() {
  std::string names;
  for (int kind = 0; kind < static_cast<int>(platform::ShapeKind::Count); ++kind) {
    names += (kind ? ", " : "") + std::string(platform::ShapeKindName(static_cast<platform::ShapeKind>(kind)));
  }
  return names;
}

// Needs all six digits, in either case: "#1aF09c" passes, "#fff" does not.
inline bool IsHexColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return false;
  // isxdigit is undefined for negative values, which a plain char can hold, hence the cast.
  return std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Refuses a name that an earlier entry of the same table already has.
inline void UniqueName(const Entry& row, std::map<std::string, size_t>& names, const std::string& name,
                       const char* kind, size_t index) {
  // emplace leaves an existing name untouched, so it->second is the index of the entry that had it
  // first. The caller keeps one map for the whole table.
  if (auto [it, fresh] = names.emplace(name, index); !fresh) {
    row.Fail("name", "\"" + name + "\" is also the name of " + kind + " " + std::to_string(it->second));
  }
}

// The tables of described looks (looks.json, animals.json, icons.json).
void LoadIcons(const std::string& folder, GameData& data);
void LoadLooks(const std::string& folder, GameData& data);
void LoadAnimals(const std::string& folder, GameData& data);

}  // namespace datafile
