// The report class opened up for tests of its line items: one group built
// on its official item, and the two per-contract lists.
#pragma once

#include "tests/report/source_probe.h"

namespace trct::testing {

class LineItemsProbe : public ReportProbe {
 public:
  using ReportProbe::ReportProbe;

  // The group of an official code, built as the lists build it: standing on
  // its official item's row.
  std::unique_ptr<TRubricaItem> Build(int officialCode) {
    if (!CDS(*curEventoHomolog).FindKey({Variant(officialCode)})) return nullptr;
    return CriarRubrica(officialCode);
  }
  void BuildLists() {
    MontarVerbas();
    MontarDeducoes();
  }

  using Base::FLinhasDeducoes;
  using Base::FLinhasVerbas;
  using Base::FQuantDeducoes;
  using Base::FQuantVerbas;
  using Base::FRubricasDeducoes;
  using Base::FRubricasVerbas;
  using Base::QuantidadeLinhas;
};

}  // namespace trct::testing
