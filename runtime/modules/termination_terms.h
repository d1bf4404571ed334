// The terms that go with each printed contract's TRCT: after the contract's
// last form copy and before its simulation statement, the host prints the
// copies of the ratification or settlement term that the TRCT report's
// parameters ask for (see TermSettings), each copy on a page of its own.
//
// A contract that the report refused prints no forms and no statement, and
// so gets no term either. With the automatic choice, a contract of more than
// one year of service (see length_of_service.h) gets the ratification term,
// any other the settlement term.
//
// The term modules are the host's named modules "velHrRRTermoHomologacao"
// and "velHrRRTermoQuitacao", created on first use; the TRCT report destroys
// both by name at the end of its run. Each term printed is traced as
// {"op":"term","module":...,"copies":N,"company":C,"contract":K}.
#pragma once

#include "host/params.h"
#include "runtime/engine/page_engine.h"
#include "runtime/modules/term_contract.h"

namespace trct {

void PrintTerminationTerms(TvelpqPowerParam& reportParams, const TermContract& contract, PageEngine& engine);

// Makes the two term modules known by name (CriarDM).
void RegisterTermModules();

}  // namespace trct
