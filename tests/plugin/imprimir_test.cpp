// The print entry of the plug-in: what it refuses before creating anything,
// and that the instance it creates is released on every exit.
#include <gtest/gtest.h>

#include "host/object_registry.h"
#include "host/sysutils.h"
#include "plugin/velrwBaseDllReg.h"
#include "tests/support/report_fixture.h"

namespace {

// Exercises Imprimir with a small report class, ProbeReport, that records its constructions and
// destructions in the global counts and fails on purpose. Before each test the ImprimirTest
// fixture opens the data set of a minimal report, resets the counts and puts ProbeReport in
// FClassDll. MessageOf turns the outcome of a call into text, so a test compares the message first
// and the counts afterwards.
struct Counts {
  int created = 0;
  int destroyed = 0;
  bool failInConstructor = false;
};
Counts counts;

class ProbeReport : public TvelrwBaseDll {
 public:
  explicit ProbeReport(TvelrwReport& rep) : TvelrwBaseDll(rep) {
    // Thrown before the count goes up, so a failed construction is not counted. C++ does not run
    // the destructor of an object whose constructor threw, so destroyed stays 0 as well.
    if (counts.failInConstructor) throw Exception("falha no construtor");
    ++counts.created;
  }
  ~ProbeReport() override { ++counts.destroyed; }
  static std::string Versao() { return "[sonda]"; }
  // Printing always fails, so the release of the instance is tested on the path where an exception
  // leaves the call.
  void ImprimirInterno() override { throw Exception("falha na impressão"); }
};

// FClassDll points to this object, which therefore lives as long as the program and not just for
// one test.
const TClassReference<ProbeReport> kProbe("ProbeReport");

class Unrelated : public TObject {};

class ImprimirTest : public ::testing::Test {
 protected:
  ImprimirTest()
      : fixture_("CREATE TABLE T (CODIGOEMPRESA INTEGER, CodigoFuncContr INTEGER);",
                 trct::testing::MinimalTrctDefinition("SELECT CODIGOEMPRESA, CodigoFuncContr FROM T T WHERE 1=1 %s")) {
    fixture_.report().OpenDataSet();
    // The counts and FClassDll are global, so values left by an earlier test would otherwise carry
    // over.
    counts = {};
    FClassDll = &kProbe;
  }
  ~ImprimirTest() override { FClassDll = nullptr; }

  static std::string MessageOf(int32_t handle) {
    try {
      Imprimir(handle);
    } catch (const Exception& e) {
      return e.what();
    }
    // Differs from every expected message, so a call that unexpectedly succeeds fails the
    // comparison.
    return "(no error)";
  }

  trct::testing::ReportFixture fixture_;
};

TEST_F(ImprimirTest, RefusesIntegersThatAreNotLiveReports) {
  Unrelated unrelated;
  const int32_t unrelatedHandle = RegistrarObjeto(unrelated);
  Unrelated released;
  const int32_t releasedHandle = RegistrarObjeto(released);
  // The object itself is still alive; only its registration is gone, so the refusal must come from
  // the handle.
  LiberarObjeto(releasedHandle);

  // Eight hex digits and the closing NUL.
  char hex[9];
  struct Case {
    const char* name;
    int32_t handle;
    std::string digits;
  };
  std::snprintf(hex, sizeof hex, "%08X", static_cast<uint32_t>(unrelatedHandle));
  // Copied now because the next snprintf overwrites hex, which then holds the digits of the
  // released handle.
  const std::string unrelatedDigits = hex;
  std::snprintf(hex, sizeof hex, "%08X", static_cast<uint32_t>(releasedHandle));
  const Case cases[] = {
      {"zero", 0, "00000000"},
      {"minus one", -1, "FFFFFFFF"},
      {"never issued", 0x7FFFFFF0, "7FFFFFF0"},
      {"released", releasedHandle, hex},
      {"live object of another kind", unrelatedHandle, unrelatedDigits},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageOf(c.handle), "Erro: Endereço: " + c.digits + " nao é de relatório.") << c.name;
  }
  EXPECT_EQ(counts.created, 0);
  // Must come after the loop, whose last case needs this handle to be live.
  LiberarObjeto(unrelatedHandle);
}

TEST_F(ImprimirTest, RefusesAnEmptyRegistrationBeforeCreatingAnything) {
  FClassDll = nullptr;
  EXPECT_EQ(MessageOf(fixture_.report().Handle()), "FClassDll está nil.");
  EXPECT_EQ(counts.created, 0);
}

TEST_F(ImprimirTest, ReleasesTheInstanceWhenTheRunFailsAndPassesTheErrorOn) {
  EXPECT_EQ(MessageOf(fixture_.report().Handle()), "falha na impressão");
  EXPECT_EQ(counts.created, 1);
  // One construction and one destruction: the instance was released although ImprimirInterno
  // threw.
  EXPECT_EQ(counts.destroyed, 1);
}

TEST_F(ImprimirTest, AConstructorThatFailsLeavesNoInstance) {
  counts.failInConstructor = true;
  EXPECT_EQ(MessageOf(fixture_.report().Handle()), "falha no construtor");
  EXPECT_EQ(counts.created, 0);
  EXPECT_EQ(counts.destroyed, 0);
}

}  // namespace
