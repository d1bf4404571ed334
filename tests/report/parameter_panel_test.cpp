// The parameter panel's rules, driven through the host's panel model: the
// user writes through an editor, the panel raises the change event, the
// report's rules answer by enabling, disabling and setting other editors.
#include <gtest/gtest.h>

#include "runtime/definition/report_definition.h"
#include "tests/report/source_probe.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::ReportFixture;
using trct::testing::ReportProbe;

// Connects a probe of the report to the parameter collection's change event, so a write through an
// editor in a test runs the rules before the write returns.
class PanelRules : public ::testing::Test {
 protected:
  // The definition can be replaced, which lets the derived fixtures below run the same set-up with
  // one parameter taken out.
  explicit PanelRules(const std::string& definition = trct::BuiltinTrctDefinitionText())
      : f_(trct::testing::CompletePayrollSql(1), definition) {
    f_.report().OpenDataSet();
    report_ = std::make_unique<ReportProbe>(f_.report());
    // The handler captures this and reaches the probe through report_, so it is attached after the
    // probe exists.
    f_.report().Params().SetOnEditorChange([this](TvelpqParamItem& item) { report_->DoParamChange(nullptr, item); });
  }
  // Detaches the handler before the members go. The probe is destroyed before f_, and a change
  // event raised after that would call into a destroyed object.
  ~PanelRules() override { f_.report().Params().SetOnEditorChange(nullptr); }

  TvelFraControle& Editor(const char* name) { return f_.report().Params().Param(name).Controle(); }
  bool Enabled(const char* name) { return Editor(name).Enabled(); }
  // Dereferences the editor's check list without a test for null, so it suits pRelatorios and not
  // an editor of another kind.
  TCheckListBox& Reports() { return *Editor("pRelatorios").CheckList(); }

  // Declared before the probe, which is built from its report and has to be destroyed first.
  ReportFixture f_;
  std::unique_ptr<ReportProbe> report_;
};

// The parameters that pExibir closes and reopens together. pSepararEv64_66_67 is left out because
// it moves the opposite way: open while these are closed.
const char* const kReportSelection[] = {
    "pRelatorios", "pCopiasHomologacao", "pCopiasQuitacao", "pListarLiquidoHomolog", "pListarLiquidoQuit", "pLocal",
    "pData",       "pInfoCaixa"};

TEST_F(PanelRules, TickingTheBlankFormDisablesOmittingZeros) {
  ASSERT_TRUE(Enabled("pListarZerados"));
  Editor("pListarEmBranco").SetAsString("1");
  EXPECT_FALSE(Enabled("pListarZerados"));
  Editor("pListarEmBranco").SetAsString("0");
  EXPECT_TRUE(Enabled("pListarZerados"));
}

TEST_F(PanelRules, LeavingTheOfficialFormClosesTheReportSelectionAndComingBackReopensIt) {
  Reports().SetChecked(1, true);
  // The text holds item numbers counted from one, while SetChecked counts from zero: index 1 is
  // written as "2".
  ASSERT_EQ(Editor("pRelatorios").GetAsString(), "2");
  Editor("pExibir").SetAsInteger(2);
  for (const char* name : kReportSelection) EXPECT_FALSE(Enabled(name)) << name;
  EXPECT_EQ(Editor("pRelatorios").GetAsString(), "");
  EXPECT_TRUE(Enabled("pSepararEv64_66_67"));

  // A value other than zero is set first, so that the reset to 0 checked at the end can be told
  // from a value that was there all along.
  Editor("pSepararEv64_66_67").SetAsInteger(1);
  // Ticked while the selection is closed. Closing had emptied the text, so only "3" is left after
  // reopening, without the earlier "2".
  Reports().SetChecked(2, true);
  Editor("pExibir").SetAsInteger(4);
  // Reopening enables the whole group whatever is ticked: pListarLiquidoHomolog is enabled
  // although the text is "3" and has no 2.
  for (const char* name : kReportSelection) EXPECT_TRUE(Enabled(name)) << name;
  EXPECT_EQ(Editor("pRelatorios").GetAsString(), "3") << "the selection keeps its text";
  EXPECT_FALSE(Enabled("pSepararEv64_66_67"));
  EXPECT_EQ(Editor("pSepararEv64_66_67").GetAsInteger(), 0);
}

TEST_F(PanelRules, TheAutomaticChoiceFixesBothCopiesAndLocksTheTwoTerms) {
  Reports().SetChecked(1, true);
  Reports().SetChecked(2, true);
  // Set to 1 beforehand so that the 4 expected below can only come from ticking the automatic
  // choice.
  Editor("pCopiasHomologacao").SetAsInteger(1);
  Reports().SetChecked(0, true);
  EXPECT_EQ(Editor("pCopiasHomologacao").GetAsInteger(), 4);
  EXPECT_EQ(Editor("pCopiasQuitacao").GetAsInteger(), 4);
  EXPECT_FALSE(Reports().Checked(1));
  EXPECT_FALSE(Reports().Checked(2));
  EXPECT_FALSE(Reports().ItemEnabled(1));
  EXPECT_FALSE(Reports().ItemEnabled(2));
  // The two terms were unticked by the rule, so their numbers leave the text too and the choice at
  // index 0 stands alone as "1".
  EXPECT_EQ(Editor("pRelatorios").GetAsString(), "1");
  EXPECT_TRUE(Enabled("pCopiasHomologacao"));
  EXPECT_TRUE(Enabled("pCopiasQuitacao"));
  EXPECT_FALSE(Enabled("pListarLiquidoHomolog")) << "no 2 left in the text";
  EXPECT_FALSE(Enabled("pListarLiquidoQuit")) << "no 3 left in the text";
  EXPECT_TRUE(Enabled("pLocal"));

  // Unticking frees the two terms but does not tick them again. The text is then empty, which
  // closes the copies and pLocal.
  Reports().SetChecked(0, false);
  EXPECT_TRUE(Reports().ItemEnabled(1));
  EXPECT_FALSE(Enabled("pCopiasHomologacao"));
  EXPECT_FALSE(Enabled("pLocal")) << "nothing chosen";
}

// With pExibir at 2, the tick that would force 4 copies and lock the terms leaves the 1 and the
// open item as they were.
TEST_F(PanelRules, OutsideTheOfficialFormTheChoiceOfTermsDoesNothing) {
  Editor("pExibir").SetAsInteger(2);
  Editor("pCopiasHomologacao").SetAsInteger(1);
  Reports().SetChecked(0, true);
  EXPECT_EQ(Editor("pCopiasHomologacao").GetAsInteger(), 1);
  EXPECT_TRUE(Reports().ItemEnabled(1));
}

TEST_F(PanelRules, ABatchLocksEveryParameterButTheExcludedOnesAndSetsTheBatchFlag) {
  Editor("pLote").SetAsString("L-2026-12");
  EXPECT_EQ(f_.report().Params().GetValues("pComLote"), "1");
  EXPECT_FALSE(Enabled("pCodigoEmpresa"));
  EXPECT_FALSE(Enabled("pCodigoFuncContr"));
  EXPECT_FALSE(Enabled("pListarZerados"));
  for (const char* excluded : {"pLote", "pExibir", "pCopias", "pGerarLog", "pListarEmBranco", "pLocal"}) {
    EXPECT_TRUE(Enabled(excluded)) << excluded;
  }
  // A batch made of blanks counts as no batch: the flag returns to "0" and the locked editors open
  // again.
  Editor("pLote").SetAsString("   ");
  EXPECT_EQ(f_.report().Params().GetValues("pComLote"), "0");
  EXPECT_TRUE(Enabled("pCodigoEmpresa"));
}

// The three handlers are called directly with a null sender, which they must accept. Both a value
// and an enabled state are compared, since the rules can change either.
TEST_F(PanelRules, EnterExitAndTheSetUpAfterConfigurationChangeNothing) {
  const std::string before = Editor("pExibir").GetAsString();
  report_->DoParamEnter(nullptr, f_.report().Params().Param("pExibir"));
  report_->DoParamExit(nullptr, f_.report().Params().Param("pExibir"));
  report_->DepoisConfigurar(nullptr);
  EXPECT_EQ(Editor("pExibir").GetAsString(), before);
  EXPECT_TRUE(Enabled("pListarZerados"));
}

// Returns the built-in definition without the named parameter. If the name is not found, the
// content comes back unchanged.
std::string DefinitionWithout(const char* parameter) {
  auto json = nlohmann::json::parse(trct::BuiltinTrctDefinitionText());
  auto& params = json["parameters"];
  for (auto it = params.begin(); it != params.end(); ++it) {
    if ((*it)["name"] == parameter) {
      params.erase(it);
      // Erasing invalidates the iterator, so the loop has to end here.
      break;
    }
  }
  return json.dump();
}

class PanelRulesWithoutBatchFlag : public PanelRules {
 protected:
  PanelRulesWithoutBatchFlag() : PanelRules(DefinitionWithout("pComLote")) {}
};

// The batch rule must cope with a definition that has no pComLote: the editors are locked and no
// exception leaves the write. The null result confirms that the parameter is absent and was not
// created by the rule.
TEST_F(PanelRulesWithoutBatchFlag, ABatchOnlyLocksTheEditors) {
  Editor("pLote").SetAsString("L-1");
  EXPECT_FALSE(Enabled("pCodigoEmpresa"));
  EXPECT_EQ(f_.report().Params().ParamUnCheck("pComLote"), nullptr);
}

class PanelRulesWithoutBlankForm : public PanelRules {
 protected:
  PanelRulesWithoutBlankForm() : PanelRules(DefinitionWithout("pListarEmBranco")) {}
};

// Unlike the batch flag, pListarEmBranco is required by the rules. The exception starts inside the
// change handler and passes out through SetAsInteger to whoever wrote the value.
TEST_F(PanelRulesWithoutBlankForm, AMissingParameterOfTheRulesIsAnError) {
  EXPECT_THROW(Editor("pExibir").SetAsInteger(2), Exception);
}

}  // namespace
