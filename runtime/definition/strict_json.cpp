// Strict JSON reading: typed reads with the value's path, closed key sets,
// and a parse that refuses repeated keys.
#include "runtime/definition/strict_json.h"

#include <algorithm>
#include <limits>
#include <set>

#include "runtime/definition/report_definition.h"

namespace trct {

using Json = nlohmann::ordered_json;

// Parses JSON text and reads typed values from it, turning malformed input into a DefinitionError
// that names the origin and, where it is known, the path. ParseStrictJson runs the parser with
// RepeatedKeyCheck as its callback, which stops at the first repeated key. Readers then descend
// through JsonValue and JsonObject: AsArray, Find and Members extend the path at each step, and
// the typed reads test the JSON type before converting. Errors found here about keys and syntax
// end in FailDefinition, which throws and does not return.
void FailDefinition(const std::string& origin, const std::string& path, const std::string& problem) {
  std::string message = "Definição \"" + origin + "\": ";
  if (!path.empty()) message += path + ": ";
  throw DefinitionError(message + problem);
}

namespace {

// Follows the parser through nested objects and arrays, so that a repeated
// key can be reported with its full path. Each open container remembers the
// keys seen so far (objects) or how many elements it holds (arrays).
class RepeatedKeyCheck {
 public:
  // Keeps only the address of `origin`, which must outlive the parse.
  explicit RepeatedKeyCheck(const std::string& origin) : origin_(&origin) {}

  // Called by the parser at each event. Returning true keeps the value in the tree; repetition is
  // reported by throwing, not by the result.
  bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        frames_.push_back(Frame{false, 0, {}, {}});
        break;
      case Json::parse_event_t::array_start:
        frames_.push_back(Frame{true, 0, {}, {}});
        break;
      case Json::parse_event_t::key:
        Key(parsed.get<std::string>());
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        // The frame is removed first so that ElementDone counts the closed container as an element
        // of its parent. In the other order the count would go to the frame about to vanish, and
        // later paths would show too low an index.
        frames_.pop_back();
        ElementDone();
        break;
      case Json::parse_event_t::value:
        ElementDone();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool array;
    size_t index;     // arrays: elements completed so far
    std::string key;  // objects: the key being read
    std::set<std::string> keys;
  };

  // Must be checked during the parse, as the finished tree holds just one value per key. In
  // {"a":{"b":1,"b":2}} the second "b" is reported at "a.b".
  void Key(const std::string& key) {
    Frame& top = frames_.back();
    if (!top.keys.insert(key).second) {
      std::string path = ContainerPath();
      FailDefinition(*origin_, path.empty() ? key : path + "." + key, "chave repetida");
    }
    top.key = key;
  }

  void ElementDone() {
    // Values inside an object leave the index alone, since the key tells their place. The stack is
    // empty once the root value is complete.
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }

  // The path of the innermost open container.
  std::string ContainerPath() const {
    std::string path;
    // The last frame is left out because its place is told by its parents' keys and indexes.
    // Elements completed so far equal the zero-based index of the one being read: inside the
    // second element of "sections" the path is "sections[1]".
    for (size_t i = 0; i + 1 < frames_.size(); ++i) {
      if (frames_[i].array) {
        path += "[" + std::to_string(frames_[i].index) + "]";
      } else {
        if (!path.empty()) path += ".";
        path += frames_[i].key;
      }
    }
    return path;
  }

  const std::string* origin_;
  std::vector<Frame> frames_;
};

std::string LineAndColumn(std::string_view text, size_t byte) {
  const size_t end = std::min(byte, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "linha " + std::to_string(line) + ", coluna " + std::to_string(column);
}

// " (84e8887)" from the parser's "number overflow parsing '84e8887'", or
// nothing when the message has no quoted text.
std::string NumberNamedBy(std::string_view message) {
  const size_t open = message.find('\'');
  const size_t close = message.rfind('\'');
  // The second test covers a single quote mark, where both positions are equal, and an empty pair.
  if (open == std::string_view::npos || close <= open + 1) return "";
  return " (" + std::string(message.substr(open + 1, close - open - 1)) + ")";
}

}  // namespace

Json ParseStrictJson(std::string_view text, const std::string& origin) {
  try {
    // A DefinitionError thrown by the callback matches neither handler below and reaches the
    // caller with its path intact.
    return Json::parse(text.begin(), text.end(), RepeatedKeyCheck(origin));
  } catch (const Json::parse_error& e) {
    FailDefinition(origin, "", "JSON inválido (" + LineAndColumn(text, e.byte) + ")");
  } catch (const Json::out_of_range& e) {
    // A number beyond the range of a double ("1e400"). The parser names the
    // number's text but not where it stands.
    FailDefinition(origin, "", "JSON inválido: número fora do intervalo" + NumberNamedBy(e.what()));
  }
}

std::string JsonValue::AsText() const {
  if (!json_->is_string()) Fail("texto esperado");
  return json_->get<std::string>();
}

double JsonValue::AsNumber() const {
  // Integers count as numbers too, so 10 reads as 10.0.
  if (!json_->is_number()) Fail("número esperado");
  return json_->get<double>();
}

int32_t JsonValue::AsInteger() const {
  // A number written with a fraction or exponent is refused even when its value is whole, such as
  // 3.0.
  if (!json_->is_number_integer()) Fail("inteiro esperado");
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Non-negative integers are held unsigned: compare them as such.
  if (json_->is_number_unsigned()) {
    // Read as int64_t, 18446744073709551615 would become -1 and pass the range test further down.
    if (json_->get<uint64_t>() > static_cast<uint64_t>(kMax)) Fail("inteiro fora do intervalo");
    return static_cast<int32_t>(json_->get<uint64_t>());
  }
  const auto value = json_->get<int64_t>();
  if (value < kMin || value > kMax) Fail("inteiro fora do intervalo");
  return static_cast<int32_t>(value);
}

bool JsonValue::AsBoolean() const {
  if (!json_->is_boolean()) Fail("booleano esperado (true ou false)");
  return json_->get<bool>();
}

std::vector<JsonValue> JsonValue::AsArray() const {
  if (!json_->is_array()) Fail("lista esperada");
  std::vector<JsonValue> elements;
  elements.reserve(json_->size());
  for (size_t i = 0; i < json_->size(); ++i) {
    elements.emplace_back((*json_)[i], path_ + "[" + std::to_string(i) + "]", *origin_);
  }
  return elements;
}

// Leaves the key set open, for callers that must read one key before they know which others are
// allowed, as ReadObject does with "kind".
JsonObject JsonValue::AsAnyObject() const {
  if (!json_->is_object()) Fail("objeto esperado");
  return JsonObject(*this);
}

// Fails at the path of the first unknown key. An allowed key that is missing is not noticed here;
// Required reports it when asked for.
JsonObject JsonValue::AsObject(std::initializer_list<std::string_view> allowed) const {
  JsonObject object = AsAnyObject();
  for (const auto& [key, value] : object.Members()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) value.Fail("chave desconhecida");
  }
  return object;
}

// The root's path is empty, so its keys get no leading dot: "page", then "page.width".
std::string JsonObject::KeyPath(std::string_view key) const {
  return self_.Path().empty() ? std::string(key) : self_.Path() + "." + std::string(key);
}

// Only an absent key gives nullopt. A key whose value is null is found, so a typed read of it
// fails instead of taking the default.
std::optional<JsonValue> JsonObject::Find(std::string_view key) const {
  const auto it = self_.json_->find(std::string(key));
  if (it == self_.json_->end()) return std::nullopt;
  return JsonValue(*it, KeyPath(key), self_.Origin());
}

JsonValue JsonObject::Required(std::string_view key) const {
  if (auto value = Find(key)) return *value;
  // There is no value to fail at, so the path is built from the key that was looked for.
  FailDefinition(self_.Origin(), KeyPath(key), "chave obrigatória ausente");
}

std::vector<std::pair<std::string, JsonValue>> JsonObject::Members() const {
  std::vector<std::pair<std::string, JsonValue>> members;
  for (const auto& [key, value] : self_.json_->items()) {
    members.emplace_back(key, JsonValue(value, KeyPath(key), self_.Origin()));
  }
  return members;
}

// The fallback covers an absent key only; a value of the wrong type still raises an error. The
// same holds for Number and Boolean.
std::string JsonObject::Text(std::string_view key, std::string fallback) const {
  const auto value = Find(key);
  return value ? value->AsText() : std::move(fallback);
}

double JsonObject::Number(std::string_view key, double fallback) const {
  const auto value = Find(key);
  return value ? value->AsNumber() : fallback;
}

bool JsonObject::Boolean(std::string_view key, bool fallback) const {
  const auto value = Find(key);
  return value ? value->AsBoolean() : fallback;
}

}  // namespace trct
