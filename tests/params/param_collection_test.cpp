// The parameter collection: items in definition order found by name
// without regard to case, the conversions of their value texts, the check
// list of a list parameter, and which writes raise the editor-change
// callback that the parameter panel turns into change events.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "host/sysutils.h"
#include "runtime/definition/report_definition.h"
#include "runtime/params/param_collection.h"
#include "tests/support/error_of.h"

namespace trct {
namespace {

// Six items come out of this text, four parameters and then two variables, so the valid indexes
// are 0 to 5. The tests below spell out the count, the defaults "2" and "0" and the three list
// entries, so an edit here means adjusting their expected values. CAB1 leaves out its initial
// text, and the "editor": "hidden" entry is what keeps pOculto off the panel.
ReportDefinition Definition() {
  return LoadDefinition(R"({
    "name": "teste",
    "parameters": [
      {"name": "pCopias", "type": "integer", "default": "2"},
      {"name": "pGerarLog", "type": "boolean", "default": "0"},
      {"name": "pRelatorios", "type": "list", "items": ["Automático", "Homologação", "Quitação"]},
      {"name": "pOculto", "type": "text", "default": "1", "editor": "hidden"}
    ],
    "variables": [{"name": "C1", "initial": "inicial"}, {"name": "CAB1"}],
    "sections": []
  })",
                        "teste.json");
}

using trct::support::ErrorOf;

// GoogleTest builds a new fixture object for each TEST_F, so every such test starts with the
// default values and an empty change log, whatever another test wrote.
class ParamCollectionTest : public testing::Test {
 protected:
  ParamCollectionTest() {
    // The callback reads the item's text at the moment it runs, so an entry such as "pCopias=5"
    // also proves that the new value was stored before the callback was raised.
    params.SetOnEditorChange(
        [this](TvelpqParamItem& item) { changes.push_back(item.Name() + "=" + item.GetAsString()); });
  }
  // The pointer is dereferenced without a check. That holds for pRelatorios because it is a list
  // parameter; CheckList() returns null for an integer one such as pCopias.
  TCheckListBox& List() { return *params.Param("pRelatorios").Controle().CheckList(); }

  ParamCollection params{Definition()};
  std::vector<std::string> changes;
};

TEST_F(ParamCollectionTest, KeepsParametersThenVariablesInDefinitionOrder) {
  // A fatal assertion, because the loop and the index messages below rely on this count.
  ASSERT_EQ(params.GetCount(), 6);
  std::vector<std::string> names;
  for (int i = 0; i < params.GetCount(); ++i) names.push_back(params.GetParams(i).Name());
  EXPECT_EQ(names, (std::vector<std::string>{"pCopias", "pGerarLog", "pRelatorios", "pOculto", "C1", "CAB1"}));
  EXPECT_EQ(params.GetValues("pCopias"), "2") << "items start with their defaults";
  EXPECT_EQ(params.GetValues("C1"), "inicial") << "variables start with their initial texts";
  // Index 6 is the first one past the end, since six items occupy 0 to 5. The negative index below
  // must fail with the same message and not wrap round to a huge unsigned one.
  EXPECT_EQ(ErrorOf([&] { params.GetParams(6); }),
            "Índice de parâmetro 6 fora do intervalo: a coleção tem 6 parâmetros.");
  EXPECT_EQ(ErrorOf([&] { params.GetParams(-1); }),
            "Índice de parâmetro -1 fora do intervalo: a coleção tem 6 parâmetros.");
}

TEST_F(ParamCollectionTest, ShowsInThePanelOnlyTheUsersVisibleParameters) {
  EXPECT_TRUE(params.Param("pCopias").Visivel());
  EXPECT_FALSE(params.Param("pOculto").Visivel());
  // A variable stays off the panel although its definition says nothing about visibility, whereas
  // pOculto is off it through its editor kind.
  EXPECT_FALSE(params.Param("C1").Visivel());
  EXPECT_TRUE(params.Item("C1").IsVariable());
  EXPECT_FALSE(params.Param("pCopias").Obrigatorio());
}

TEST_F(ParamCollectionTest, FindsNamesWithoutRegardToCase) {
  // Addresses are compared, not values, so both spellings must lead to the very same item and not
  // to an equal copy.
  EXPECT_EQ(&params.Param("PCOPIAS"), &params.Param("pCopias"));
  EXPECT_EQ(params.ParamUnCheck("cab1"), &params.Param("CAB1"));
  params.SetValues("c1", "novo");
  EXPECT_EQ(params.GetValues("C1"), "novo");
}

TEST_F(ParamCollectionTest, AnAbsentNameIsAnErrorExceptForParamUnCheck) {
  const std::string error = "Parâmetro \"pNada\" não encontrado.";
  EXPECT_EQ(ErrorOf([&] { params.Param("pNada"); }), error);
  EXPECT_EQ(ErrorOf([&] { params.GetValues("pNada"); }), error);
  EXPECT_EQ(ErrorOf([&] { params.SetValues("pNada", "1"); }), error);
  EXPECT_EQ(ErrorOf([&] { params.EdEnabledField("pNada", false); }), error);
  EXPECT_EQ(params.ParamUnCheck("pNada"), nullptr);
}

TEST_F(ParamCollectionTest, RefusesNamesLongerThan128Characters) {
  // The limit is inclusive: 128 characters are looked up and merely not found, giving null. One
  // more raises the error even from ParamUnCheck, which otherwise reports an absent name without
  // one.
  EXPECT_EQ(params.ParamUnCheck(std::string(128, 'p')), nullptr);
  const std::string tooLong(129, 'p');
  EXPECT_EQ(ErrorOf([&] { params.ParamUnCheck(tooLong); }),
            "Nome de parâmetro com mais de 128 caracteres: \"" + tooLong + "\".");
}

// The definition is filled in by hand, so the refusal must come from the collection's constructor
// and not from loading JSON. Parameters and variables share one set of names, compared without
// case: "PX" collides with "pX", and the message quotes the later one.
TEST(ParamCollection, RefusesTwoItemsOfOneName) {
  ReportDefinition def;
  def.parameters.push_back(ParameterDef{"pX", ParameterType::Text, "", EditorKind::Edit, "", {}, {}, {}});
  def.variables.push_back(VariableDef{"PX", ""});
  EXPECT_EQ(ErrorOf([&] { ParamCollection collection(def); }), "Parâmetro \"PX\" repetido.");
}

// The name becomes the suffix of the generated test name, so it must be unique within the table
// and hold only letters, digits or underscores, as GoogleTest requires.
struct IntegerCase {
  const char* name;
  std::string text;
  std::optional<int32_t> value;  // nullopt: an error
};

class IntegerConversion : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerConversion, ReadsTrimmedDecimalTexts) {
  ParamCollection params(Definition());
  TvelpqParamItem& item = params.Param("pCopias");
  // Storing a text does not validate it. Even "x" is accepted here, and the error appears only
  // when the value is read as an integer.
  item.SetAsString(GetParam().text);
  if (GetParam().value) {
    EXPECT_EQ(item.GetAsInteger(), *GetParam().value);
    EXPECT_EQ(item.Controle().GetAsInteger(), *GetParam().value) << "the editor reads the same value";
  } else {
    EXPECT_EQ(ErrorOf([&] { item.GetAsInteger(); }),
              "Parâmetro \"pCopias\": o valor \"" + GetParam().text + "\" não é um número inteiro.");
  }
}

// Empty and blank texts count as 0, not as errors. 2147483647 is the largest int32_t, so the
// Overflow row, one higher, must be refused and not wrap to a negative number. One leading sign is
// allowed, which is why "+7" passes and "+-3" fails.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerConversion,
    testing::Values(IntegerCase{"Empty", "", 0}, IntegerCase{"Blank", "  ", 0}, IntegerCase{"Zero", "0", 0},
                    IntegerCase{"Negative", "-3", -3}, IntegerCase{"Padded", " 2 ", 2},
                    IntegerCase{"PlusSign", "+7", 7}, IntegerCase{"Largest", "2147483647", 2147483647},
                    IntegerCase{"Letter", "x", std::nullopt}, IntegerCase{"Fraction", "1.5", std::nullopt},
                    IntegerCase{"TwoSigns", "+-3", std::nullopt}, IntegerCase{"InnerBlank", "1 2", std::nullopt},
                    IntegerCase{"Overflow", "2147483648", std::nullopt}),
    [](const testing::TestParamInfo<IntegerCase>& row) { return std::string(row.param.name); });

struct BooleanCase {
  const char* name;
  std::string text;
  std::optional<bool> value;  // nullopt: an error
};

class BooleanConversion : public testing::TestWithParam<BooleanCase> {};

TEST_P(BooleanConversion, ReadsTheListedTextsIgnoringCase) {
  ParamCollection params(Definition());
  TvelpqParamItem& item = params.Param("pGerarLog");
  // As with integers, any text can be stored; an unlisted one fails only when it is read as a
  // Boolean.
  item.SetAsString(GetParam().text);
  if (GetParam().value) {
    EXPECT_EQ(item.GetAsBoolean(), *GetParam().value);
    EXPECT_EQ(item.Controle().GetAsBoolean(), *GetParam().value);
  } else {
    EXPECT_EQ(ErrorOf([&] { item.GetAsBoolean(); }),
              "Parâmetro \"pGerarLog\": o valor \"" + GetParam().text + "\" não é um valor lógico.");
  }
}

// Texts outside the two lists are errors, not false: "2" is not taken as true for being nonzero,
// nor "ok" for sounding affirmative. NaoAccentedUpper needs case folding beyond ASCII, because in
// UTF-8 "Ã" and "ã" differ in a byte that an ASCII-only lowering leaves alone.
INSTANTIATE_TEST_SUITE_P(
    Table, BooleanConversion,
    testing::Values(BooleanCase{"One", "1", true}, BooleanCase{"True", "true", true}, BooleanCase{"T", "T", true},
                    BooleanCase{"S", "s", true}, BooleanCase{"Sim", "Sim", true}, BooleanCase{"Yes", "YES", true},
                    BooleanCase{"Empty", "", false}, BooleanCase{"Zero", "0", false},
                    BooleanCase{"False", "False", false}, BooleanCase{"F", "f", false}, BooleanCase{"N", "N", false},
                    BooleanCase{"Nao", "nao", false}, BooleanCase{"NaoAccented", "não", false},
                    BooleanCase{"NaoAccentedUpper", "NÃO", false}, BooleanCase{"No", "no", false},
                    BooleanCase{"Two", "2", std::nullopt}, BooleanCase{"Word", "talvez", std::nullopt},
                    BooleanCase{"Ok", "ok", std::nullopt}),
    [](const testing::TestParamInfo<BooleanCase>& row) { return std::string(row.param.name); });

// What the user typed stands in the message quoted, so a NUL byte cannot cut
// the message short where it is printed, nor a control byte or a byte that
// is not UTF-8 reach the terminal or the trace as it is.
TEST(ParamCollection, ATextInAnErrorIsQuotedForTheMessage) {
  ParamCollection params(Definition());
  // Each call returns a closure to be run later in the loop. It copies the text, since the
  // argument is gone by then, but refers to the collection, which lives until the test ends.
  const auto integerOf = [&](const std::string& text) {
    return [&params, text] {
      params.SetValues("pCopias", text);
      params.Param("pCopias").GetAsInteger();
    };
  };
  // The expected quoting of a name made of 129 escape bytes: each byte turns into the four
  // characters \x1B, 516 in all, and the message carries them uncut.
  std::string escapes;
  for (int i = 0; i < 129; ++i) escapes += "\\x1B";
  struct Case {
    const char* name;
    std::function<void()> action;
    std::string error;
  };
  // The explicit length 3 keeps the byte after the NUL; a string built from the bare literal would
  // stop at "1", a valid integer, and no error would be raised. In the expected texts the doubled
  // backslashes stand for one literal backslash in the message.
  const Case cases[] = {
      {"integer with a NUL byte", integerOf(std::string("1\0x", 3)),
       "Parâmetro \"pCopias\": o valor \"1\\x00x\" não é um número inteiro."},
      {"integer not UTF-8", integerOf("\xFF"), "Parâmetro \"pCopias\": o valor \"\\xFF\" não é um número inteiro."},
      {"Boolean with a quote",
       [&] {
         params.SetValues("pGerarLog", "talvez\"");
         params.Param("pGerarLog").GetAsBoolean();
       },
       "Parâmetro \"pGerarLog\": o valor \"talvez\\\"\" não é um valor lógico."},
      {"unknown name with a line break", [&] { params.Param("p\nX"); }, "Parâmetro \"p\\x0AX\" não encontrado."},
      {"name too long", [&] { params.Param(std::string(129, '\x1B')); },
       "Nome de parâmetro com mais de 128 caracteres: \"" + escapes + "\"."},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.action), c.error) << c.name;
}

TEST_F(ParamCollectionTest, OnlyAListParameterHasACheckList) {
  EXPECT_EQ(params.Param("pCopias").Controle().CheckList(), nullptr);
  // Fatal, because List() on the next line dereferences this pointer.
  ASSERT_NE(params.Param("pRelatorios").Controle().CheckList(), nullptr);
  EXPECT_EQ(List().Count(), 3);
}

TEST_F(ParamCollectionTest, TickedItemsMakeTheListText) {
  TCheckListBox& list = List();
  // Item 2 is ticked before item 0 on purpose. Each ticked item gives its index plus one as a
  // digit, so the text is "13"; following the order of ticking would give "31".
  list.SetChecked(2, true);
  list.SetChecked(0, true);
  EXPECT_EQ(params.GetValues("pRelatorios"), "13") << "digits of the ticked items, in item order";
  list.SetChecked(0, false);
  EXPECT_EQ(params.GetValues("pRelatorios"), "3");
  // The text also drives the ticks. "12" ticks items 0 and 1 and clears item 2, which was ticked
  // before, so a write replaces the whole selection and does not add to it.
  params.SetValues("pRelatorios", "12");
  EXPECT_TRUE(list.Checked(0));
  EXPECT_TRUE(list.Checked(1));
  EXPECT_FALSE(list.Checked(2));
  params.Param("pRelatorios").Controle().SetAsString("");
  EXPECT_FALSE(list.Checked(0) || list.Checked(1) || list.Checked(2));
}

TEST_F(ParamCollectionTest, CheckListItemsAreEnabledOneByOne) {
  TCheckListBox& list = List();
  EXPECT_TRUE(list.ItemEnabled(1));
  list.SetItemEnabled(1, false);
  EXPECT_FALSE(list.ItemEnabled(1));
  EXPECT_TRUE(list.ItemEnabled(2));
  // With three items the last index is 2, so 3 is the first one refused, and the message states
  // the range counted from zero.
  EXPECT_EQ(ErrorOf([&] { list.SetChecked(3, true); }),
            "Parâmetro \"pRelatorios\": item 3 fora da lista de marcação (0 a 2).");
}

TEST_F(ParamCollectionTest, EdEnabledFieldSwitchesTheEditor) {
  TvelFraControle& editor = params.Param("pCopias").Controle();
  EXPECT_TRUE(editor.Enabled());
  params.EdEnabledField("PCOPIAS", false);
  EXPECT_FALSE(editor.Enabled());
  EXPECT_TRUE(changes.empty()) << "enabling an editor is not a change of value";
}

// Each write differs from the stored text ("2" to "5", "0" to "1", nothing ticked to "2"), so each
// raises exactly one change, in the order of the writes. Ticking a list item counts as a write
// through its editor.
TEST_F(ParamCollectionTest, WritesThroughAnEditorRaiseTheChangeAfterIt) {
  params.Param("pCopias").Controle().SetAsInteger(5);
  params.Param("pGerarLog").Controle().SetAsString("1");
  List().SetChecked(1, true);
  EXPECT_EQ(changes, (std::vector<std::string>{"pCopias=5", "pGerarLog=1", "pRelatorios=2"}));
  EXPECT_EQ(params.Param("pCopias").Controle().GetAsString(), "5");
}

// Two separate reasons for silence are covered: the first two writes go through editors but leave
// the value as it was, while the next three do change values but go through the collection or the
// item.
TEST_F(ParamCollectionTest, WritesThatChangeNothingOrBypassTheEditorRaiseNoChange) {
  params.Param("pCopias").Controle().SetAsInteger(2);  // already "2"
  List().SetChecked(0, false);                         // already unticked
  params.SetValues("pCopias", "7");
  params.Param("pGerarLog").SetAsString("1");
  params.SetValues("C1", "texto");
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(params.Param("pCopias").Controle().GetAsInteger(), 7) << "the editor shows the value set";
}

TEST_F(ParamCollectionTest, AChangeCallbackMayWriteThroughEditorsWithoutLooping) {
  // A panel rule of the kind the report applies: whatever changes, pGerarLog
  // is written 0 through its editor.
  int calls = 0;
  // The rule writes from inside the callback, so it re-enters itself. The user's "1" replaces "0"
  // and makes call 1; the rule's 0 replaces "1" and makes call 2; the 0 written there matches the
  // stored value, raises nothing and ends the recursion. If equal writes raised changes, this
  // would never stop.
  params.SetOnEditorChange([&](TvelpqParamItem&) {
    ++calls;
    params.Param("pGerarLog").Controle().SetAsInteger(0);
  });
  params.Param("pGerarLog").Controle().SetAsString("1");
  EXPECT_EQ(params.GetValues("pGerarLog"), "0");
  EXPECT_EQ(calls, 2) << "the user's write, then the rule's write; the rule's second write changes nothing";
}

}  // namespace
}  // namespace trct
