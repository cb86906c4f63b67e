// JSON content: checked reading and parsing, and whole numbers read without wrapping around.
// Only loaders include this (the JSON header is slow to compile).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// Parses text. On failure returns false and sets error to "<shownName>: ..." with the place: the
// line and column of a syntax error, or the entry and field holding a number too large to read.
bool ParseContentJson(const std::string& text, const std::string& shownName, nlohmann::json& root, std::string& error);

// ReadContentFile, then ParseContentJson.
bool LoadContentJson(const std::string& path, const std::string& shownName, nlohmann::json& root, std::string& error);

// A whole number from minimum to maximum, checked before any conversion (so 18446744073709551615
// is too large, not -1). False when the value is not a whole number or out of range.
bool WholeNumberWithin(const nlohmann::json& value, long long minimum, long long maximum, long long& number);

// The value as written in the file, shortened for messages.
std::string ShownValue(const nlohmann::json& value);

}  // namespace platform
