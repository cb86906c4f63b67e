// Parsing with a second, locating pass when the first fails.
#include "platform/content/ContentJson.h"

#include <limits>
#include <vector>

#include "platform/content/ContentFile.h"

namespace platform {
namespace {

using nlohmann::json;

// Follows the path of keys and list positions while parsing, to say where a bad value sits.
class PathTracker : public nlohmann::json_sax<json> {
 public:
  std::string problem;  // set by parse_error

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    frames.push_back({false, 0, ""});
    return true;
  }
  bool key(string_t& name) override {
    frames.back().key = name;
    return true;
  }
  bool end_object() override {
    frames.pop_back();
    return Value();
  }
  bool start_array(std::size_t) override {
    frames.push_back({true, 0, ""});
    return true;
  }
  bool end_array() override {
    frames.pop_back();
    return Value();
  }
  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& failure) override {
    if (failure.id == 406) {
      problem = Where() + "the number " + token + " is too large to be read";
    } else {
      problem = std::string("not valid JSON: ") + Plain(failure.what()) + Inside();
    }
    return false;
  }

 private:
  struct Frame {
    bool list;
    size_t index;
    std::string key;
  };

  // A finished value moves its list on to the next position.
  bool Value() {
    if (!frames.empty() && frames.back().list) ++frames.back().index;
    return true;
  }

  // "products[3]" for the entry, the last key for the field.
  std::string Where() const {
    std::string entry;
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
      const Frame& frame = frames[i];
      if (frame.list) {
        entry += "[" + std::to_string(frame.index) + "]";
      } else {
        entry += (entry.empty() ? "" : ".") + frame.key;
      }
    }
    if (frames.empty()) return "";
    const Frame& last = frames.back();
    if (last.list) {
      entry += "[" + std::to_string(last.index) + "]";
      return "entry " + entry + ": ";
    }
    return (entry.empty() ? "" : "entry " + entry + ": ") + "field \"" + last.key + "\": ";
  }
  std::string Inside() const {
    const std::string where = Where();
    return where.empty() ? "" : " (in " + where.substr(0, where.size() - 2) + ")";
  }
  // The parser's message without its code and the excerpt of what it last read (which may hold
  // part of a service key).
  static std::string Plain(const std::string& what) {
    std::string text = what.substr(what.find("] ") == std::string::npos ? 0 : what.find("] ") + 2);
    const size_t excerpt = text.find("; last read: ");
    if (excerpt != std::string::npos) {
      const size_t expected = text.find("; expected", excerpt);
      text.erase(excerpt, expected == std::string::npos ? std::string::npos : expected - excerpt);
    }
    return text;
  }

  std::vector<Frame> frames;
};

}  // namespace

bool ParseContentJson(const std::string& text, const std::string& shownName, json& root, std::string& error) {
  try {
    root = json::parse(text);
    return true;
  } catch (const json::exception&) {
    // Parse again with a tracker only now: the common case pays nothing for the place.
  }
  PathTracker tracker;
  json::sax_parse(text, &tracker);
  error = shownName + ": " + (tracker.problem.empty() ? "not valid JSON" : tracker.problem);
  root = json();
  return false;
}

bool LoadContentJson(const std::string& path, const std::string& shownName, json& root, std::string& error) {
  std::string text;
  if (!ReadContentFile(path, shownName, text, error)) return false;
  return ParseContentJson(text, shownName, root, error);
}

bool WholeNumberWithin(const json& value, long long minimum, long long maximum, long long& number) {
  if (value.is_number_unsigned()) {
    const auto raw = value.get<json::number_unsigned_t>();
    if (raw > static_cast<json::number_unsigned_t>(std::numeric_limits<long long>::max())) return false;
    number = static_cast<long long>(raw);
  } else if (value.is_number_integer()) {
    number = value.get<long long>();
  } else {
    return false;
  }
  return number >= minimum && number <= maximum;
}

std::string ShownValue(const json& value) {
  std::string text = value.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

}  // namespace platform
