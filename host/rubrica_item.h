// A TRCT line-item group: one official item of one contract with its
// entries. Entries of equal description add up into one entry, so a group
// holds one entry per distinct description, in order of first arrival.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/api.h"

enum class TTipoRubrica : int { Normal = 0, Informativa = 1 };

struct TRubricaLinha {
  std::string Descricao;
  double Referencia = 0;  // the quantity
  double Valor = 0;       // the amount
};

class TRCT_HOST_API TRubricaItem {
 public:
  explicit TRubricaItem(int codigo) : Codigo(codigo) {}

  // Adds the reference and amount to the entry of equal description, or
  // appends a new entry; returns the index of the entry that received them.
  int Armazenar(const std::string& descricao, double referencia, double valor, TTipoRubrica tipo);
  int Count() const { return static_cast<int>(Itens.size()); }

  bool SepararHoraExtra = false;
  std::vector<TRubricaLinha> Itens;
  std::string Descricao;
  int Codigo;
  int TipoReferencia = 0;
};

using TListaRubricas = std::vector<std::unique_ptr<TRubricaItem>>;
