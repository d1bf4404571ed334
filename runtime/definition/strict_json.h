// Strict reading of a JSON document, value by value, for the definition
// loader.
//
// ParseStrictJson parses the text and refuses repeated keys in an object
// (a plain parse would keep the last one silently). Reading then goes
// through JsonValue, a value with its path from the root
// ("sections[2].objects[0].w"): each typed read checks the JSON type, and
// AsObject lists the keys the object may have, so that an unknown key is an
// error too. Every error is a DefinitionError of the form
//   Definição "<origin>": <path>: <what is wrong>
// Use: JsonValue root(doc, "", origin); auto page = root.AsObject({...});
// then page.Required("width_mm").AsNumber(), page.Find("margins_mm"), ...
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace trct {

// Raises the DefinitionError of a problem at a path (empty: the whole document).
[[noreturn]] void FailDefinition(const std::string& origin, const std::string& path, const std::string& problem);

// Parses JSON text; a syntax error (with its line and column) or a repeated
// key raises DefinitionError.
nlohmann::ordered_json ParseStrictJson(std::string_view text, const std::string& origin);

class JsonObject;

class JsonValue {
 public:
  JsonValue(const nlohmann::ordered_json& json, std::string path, const std::string& origin)
      : json_(&json), path_(std::move(path)), origin_(&origin) {}

  const std::string& Path() const { return path_; }
  const std::string& Origin() const { return *origin_; }
  [[noreturn]] void Fail(const std::string& problem) const { FailDefinition(*origin_, path_, problem); }

  bool IsText() const { return json_->is_string(); }
  bool IsArray() const { return json_->is_array(); }

  std::string AsText() const;
  double AsNumber() const;
  // A number with no fractional part, within the 32-bit range.
  int32_t AsInteger() const;
  bool AsBoolean() const;
  std::vector<JsonValue> AsArray() const;
  // The value as an object whose keys must all be among `allowed`.
  JsonObject AsObject(std::initializer_list<std::string_view> allowed) const;
  // The value as an object with any keys (a map of names to values).
  JsonObject AsAnyObject() const;

 private:
  friend class JsonObject;
  const nlohmann::ordered_json* json_;
  std::string path_;
  const std::string* origin_;
};

class JsonObject {
 public:
  explicit JsonObject(JsonValue self) : self_(std::move(self)) {}

  const JsonValue& Self() const { return self_; }
  std::optional<JsonValue> Find(std::string_view key) const;
  // The value of a key that must be present.
  JsonValue Required(std::string_view key) const;
  // The keys and values in document order.
  std::vector<std::pair<std::string, JsonValue>> Members() const;

  // Typed reads of optional keys, `fallback` when the key is absent.
  std::string Text(std::string_view key, std::string fallback) const;
  double Number(std::string_view key, double fallback) const;
  bool Boolean(std::string_view key, bool fallback) const;

 private:
  std::string KeyPath(std::string_view key) const;
  JsonValue self_;
};

}  // namespace trct
