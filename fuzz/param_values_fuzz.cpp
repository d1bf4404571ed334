// The parameter collection of the built-in TRCT definition under any
// sequence of writes and reads.
//
// Input: operations, each an operation byte, an item byte and its operand
// (a text up to a 0x00 byte, or a fixed-size integer). After every write
// the item reads back what was written, and its typed reads agree with a
// reading of the text made here:
// - GetAsInteger: trimmed, an optional sign, decimal digits within 32 bits;
//   the blank text reads 0.
// - GetAsBoolean: trimmed, case ignored, the fixed true and false words.
// Any other text raises Exception naming the parameter and the text,
// quoted as every message quotes what the user wrote. An editor write that
// changes the text raises the change callback once; one that does not,
// and a write that does not go through the editor, raises none. A check
// list tick changes that item only. A name is found whatever its case, and
// an unknown name is refused with an Exception that names it.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "host/sysutils.h"
#include "runtime/definition/report_definition.h"
#include "runtime/params/param_collection.h"
#include "runtime/rtl/quoted_text.h"

namespace {

using trct::fuzz::Require;

// Built on the first call and kept for the life of the process, so the definition text is loaded
// once and not again for each input.
const trct::ReportDefinition& Definition() {
  static const trct::ReportDefinition definition = trct::LoadDefinition(trct::BuiltinTrctDefinitionText(), "trct.json");
  return definition;
}

// Drops bytes up to 0x20 from both ends, so tabs and control characters go as well as spaces: "
// 7\t" gives "7". The casts to unsigned char matter where char is signed: UTF-8 bytes from 0x80 up
// would compare as negative and be trimmed as blanks. A text of blanks only leaves begin equal to
// end and gives the empty text.
std::string Trimmed(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

// The expected result of GetAsInteger, worked out without calling it. An empty optional means that
// the read has to raise; CheckReads compares both outcomes.
std::optional<int32_t> IntegerReading(const std::string& text) {
  const std::string t = Trimmed(text);
  if (t.empty()) return 0;
  size_t i = 0;
  bool negative = false;
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    i = 1;
  }
  // A sign with no digit after it is not a number, though the blank text above is 0.
  if (i == t.size()) return std::nullopt;
  int64_t magnitude = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    magnitude = magnitude * 10 + (t[i] - '0');
    // Stopping here keeps the product within 64 bits however long the text is: magnitude is at
    // most 2^32 before each multiplication. Leading zeros don't count towards the limit, so
    // "0000000000012" still reads 12.
    if (magnitude > int64_t{1} << 32) return std::nullopt;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  // The range is tested after the sign is applied, because the two ends differ: "-2147483648" is
  // accepted and "2147483648" is not.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

// The expected result of GetAsBoolean, where an empty optional again means that the read has to
// raise. Only whole words match, so "12" is neither true nor false.
std::optional<bool> BooleanReading(const std::string& text) {
  std::string t = Trimmed(text);
  for (char& c : t) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // The loop above lowers ASCII letters only, and the accented letter takes two bytes in UTF-8.
  // "NÃO" leaves the loop with its capital à intact and is mapped here to the spelling in the list
  // below.
  if (t == "n\xC3\x83o") t = "n\xC3\xA3o";
  for (const char* word : {"1", "true", "t", "s", "sim", "yes"}) {
    if (t == word) return true;
  }
  // The empty word makes a blank text read as false, in line with the integer reading of 0.
  for (const char* word : {"", "0", "false", "f", "n", "nao", "n\xC3\xA3o", "no"}) {
    if (t == word) return false;
  }
  return std::nullopt;
}

// The value is looked for in the form QuoteForMessage gives it, and callers pass the text as
// written, before any trimming.
void RequireNamesValue(const Exception& e, const TvelpqParamItem& item, const std::string& value) {
  const std::string message = e.what();
  Require(message.find("\"" + item.Name() + "\"") != std::string::npos, "the error names the parameter", message);
  Require(message.find(trct::QuoteForMessage(value)) != std::string::npos, "the error names the value, quoted",
          message);
}

// Run after each write to compare the item, its editor and both typed reads with the same text.
// Each typed read may end in two ways: a returned value needs a reading that exists and is equal,
// and an Exception needs a text with no reading.
void CheckReads(TvelpqParamItem& item, const std::string& written) {
  Require(item.GetAsString() == written, "the item reads back what was written", written);
  Require(item.Controle().GetAsString() == written, "the editor shows the item's text", written);
  const std::optional<int32_t> integer = IntegerReading(written);
  try {
    const int32_t read = item.GetAsInteger();
    Require(integer.has_value() && *integer == read, "GetAsInteger reads the decimal integer", written);
  } catch (const Exception& e) {
    Require(!integer.has_value(), "GetAsInteger takes a decimal integer", written);
    RequireNamesValue(e, item, written);
  }
  const std::optional<bool> boolean = BooleanReading(written);
  try {
    const bool read = item.GetAsBoolean();
    Require(boolean.has_value() && *boolean == read, "GetAsBoolean reads the logical words", written);
  } catch (const Exception& e) {
    Require(!boolean.has_value(), "GetAsBoolean takes the logical words", written);
    RequireNamesValue(e, item, written);
  }
}

}  // namespace

// Each input gets a new collection, so no value or event count carries over from an earlier input.
// Operations within one input do build on each other, until its bytes run out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trct::ParamCollection params(Definition());
  int changes = 0;
  params.SetOnEditorChange([&changes](TvelpqParamItem&) { ++changes; });
  trct::fuzz::Input input(data, size);
  const int count = params.GetCount();
  while (!input.Empty()) {
    const uint8_t op = input.Byte();
    // The remainder keeps the index in range and needs a collection with at least one item.
    trct::ParamItem& item = params.ItemAt(input.Byte() % count);
    // The count and the text are taken before the operation, since the number of events due
    // depends on what the write replaced.
    const int before = changes;
    const std::string old = item.GetAsString();
    switch (op % 8) {
      case 0: {
        const std::string text = input.Chunk(80);
        params.SetValues(item.Name(), text);
        Require(params.GetValues(item.Name()) == text, "GetValues reads what SetValues wrote", text);
        Require(changes == before, "SetValues raises no change event");
        CheckReads(item, text);
        break;
      }
      case 1: {
        const std::string text = input.Chunk(80);
        item.SetAsString(text);
        Require(changes == before, "the item's own write raises no change event");
        CheckReads(item, text);
        break;
      }
      case 2: {
        const std::string text = input.Chunk(80);
        item.Controle().SetAsString(text);
        Require(changes == before + (text != old ? 1 : 0), "an editor write raises one event when it changes the text",
                text);
        CheckReads(item, text);
        break;
      }
      case 3: {
        const auto value = input.Value<int32_t>();
        item.Controle().SetAsInteger(value);
        const std::string text = std::to_string(value);
        // The comparison is between texts, not numbers: writing 7 over "007" changes the text to
        // "7" and is due one event.
        Require(changes == before + (text != old ? 1 : 0), "SetAsInteger raises one event when it changes the text");
        CheckReads(item, text);
        Require(item.Controle().GetAsInteger() == value, "the editor reads back its integer");
        break;
      }
      case 4: {
        TCheckListBox* list = item.Controle().CheckList();
        // The signed cast lets one byte reach negative indexes too: 0xFF becomes -1.
        const int index = static_cast<int8_t>(input.Byte());
        const bool tick = (input.Byte() & 1) != 0;
        // Both operand bytes are read before this test, so the operation takes the same length of
        // input whether or not the item has a check list.
        if (list == nullptr) break;
        if (index < 0 || index >= list->Count()) {
          try {
            list->SetChecked(index, tick);
            trct::fuzz::Broken("an index outside the check list is refused");
          } catch (const Exception& e) {
            Require(std::string(e.what()).find(std::to_string(index)) != std::string::npos, "the error names the index",
                    e.what());
          }
          break;
        }
        // One character per entry records the ticks before the write, with "-" at the entry about
        // to change. With three entries and index 1 it may read "1-0".
        std::string others;
        for (int i = 0; i < list->Count(); ++i) others += i == index ? '-' : (list->Checked(i) ? '1' : '0');
        list->SetChecked(index, tick);
        Require(list->Checked(index) == tick, "a tick reads back");
        for (int i = 0; i < list->Count(); ++i) {
          if (i != index)
            Require(list->Checked(i) == (others[static_cast<size_t>(i)] == '1'), "a tick changes one item");
        }
        // Setting a tick that already stands leaves the text as it was, so no event is due.
        Require(changes == before + (item.GetAsString() != old ? 1 : 0),
                "a tick raises one event when it changes the text");
        CheckReads(item, item.GetAsString());
        break;
      }
      case 5: {
        const std::string name = input.Chunk(140);
        bool known = false;
        // Whether the name exists is settled by a plain walk over the items, independent of the
        // lookup that Param performs.
        for (int i = 0; i < count; ++i) known = known || SameText(params.ItemAt(i).Name(), name);
        try {
          TvelpqParamItem& found = params.Param(name);
          Require(known && SameText(found.Name(), name), "a name finds its item whatever its case", name);
          Require(params.ParamUnCheck(name) == &found, "ParamUnCheck finds the same item", name);
        } catch (const Exception& e) {
          Require(!known, "a known name is found", name);
          Require(std::string(e.what()).find(trct::QuoteForMessage(name)) != std::string::npos,
                  "the error names the name, quoted", e.what());
        }
        break;
      }
      case 6: {
        const bool enabled = (input.Byte() & 1) != 0;
        params.EdEnabledField(item.Name(), enabled);
        Require(item.Controle().Enabled() == enabled, "EdEnabledField sets the editor's state");
        break;
      }
      case 7: {
        const auto index = input.Value<int32_t>();
        try {
          TvelpqParamItem& at = params.GetParams(index);
          // Addresses are compared, so GetParams has to return the very item that ItemAt gives,
          // not an equal one.
          Require(index >= 0 && index < count && &at == &params.ItemAt(index), "an index finds its item");
        } catch (const Exception& e) {
          Require(index < 0 || index >= count, "an index within the collection is found");
          Require(std::string(e.what()).find(std::to_string(index)) != std::string::npos, "the error names the index",
                  e.what());
        }
        break;
      }
    }
  }
  return 0;
}
