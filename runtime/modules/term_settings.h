// Which of the two terms signed with the TRCT a print asks for, and how
// they are filled in, read from the TRCT report's own parameters.
//
// The terms go only with the official form: the report's display mode
// ("pExibir") is 4 and at least one report is ticked in "pRelatorios"
// (1 automatic, 2 ratification term, 3 settlement term). The automatic
// choice picks one term per contract by its length of service and wins over
// the other two ticks, as the parameter panel unticks them when it is
// ticked. A report definition without these parameters prints no terms.
#pragma once

#include <optional>
#include <string>

#include "host/params.h"

namespace trct {

enum class TermKind { Ratification, Settlement };

struct TermSettings {
  bool automatic = false;     // one term per contract, by its length of service
  bool ratification = false;  // "Termo de Homologação" for every contract
  bool settlement = false;    // "Termo de Quitação" for every contract
  int ratificationCopies = 0;
  int settlementCopies = 0;
  bool netValueOnRatification = false;  // the net value printed, or a blank for the pen
  bool netValueOnSettlement = false;
  bool blankForm = false;  // the TRCT is printed without amounts
  bool workerNameUnderSignature = false;
  std::string place;  // place and date of the signatures, as typed
  std::string date;
  std::string homologatingBody;  // field 154
  std::string caixaInformation;  // field 156

  int Copies(TermKind kind) const { return kind == TermKind::Ratification ? ratificationCopies : settlementCopies; }
  bool NetValueShown(TermKind kind) const {
    return kind == TermKind::Ratification ? netValueOnRatification : netValueOnSettlement;
  }
};

// The largest number of copies of a term one contract takes.
inline constexpr int kMaxTermCopies = 99;

// The terms' settings, or nullopt when this print has no terms. A copy
// count that is not a whole number from 1 to 99, or a "pRelatorios" item
// other than 1, 2 and 3, raises Exception naming the parameter and value.
std::optional<TermSettings> ReadTermSettings(TvelpqPowerParam& params);

}  // namespace trct
