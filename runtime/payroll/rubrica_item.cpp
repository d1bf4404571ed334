// TRubricaItem: the entries of one TRCT item, one per distinct description.
//
// Every event stored under a description already present adds its quantity
// and amount to that entry; amounts are added exactly in cents (see
// whole_cents.h), so the printed value of an entry does not depend on the
// order of its events. The kind and the overtime-separation flag do not
// change how entries are stored: the description alone decides.
#include "host/rubrica_item.h"

#include "runtime/payroll/whole_cents.h"

int TRubricaItem::Armazenar(const std::string& descricao, double referencia, double valor,
                            [[maybe_unused]] TTipoRubrica tipo) {
  for (std::size_t i = 0; i < Itens.size(); ++i) {
    TRubricaLinha& entry = Itens[i];
    if (entry.Descricao == descricao) {
      entry.Referencia += referencia;
      entry.Valor = trct::AddAmounts(entry.Valor, valor);
      return static_cast<int>(i);
    }
  }
  Itens.push_back({descricao, referencia, valor});
  return static_cast<int>(Itens.size()) - 1;
}
