/*
 * Turns a host handle into one print run: looks up the live report, has the class registered at
 * start-up create an instance for it, and prints.
 */
#include "plugin/velrwBaseDllReg.h"

#include <cstdio>
#include <memory>
#include <string>

#include "host/object_registry.h"
#include "host/sysutils.h"

const TvelrwBaseDllClass* FClassDll = nullptr;

namespace {

std::string MensagemEnderecoInvalido(int32_t endereco) {
  // Eight hex digits plus the terminator; handle -1 gives FFFFFFFF.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<uint32_t>(endereco));
  return std::string("Erro: Endereço: ") + hex + " nao é de relatório.";
}

}  // namespace

const TvelrwBaseDllClass* ClassDll() { return FClassDll; }

void Imprimir(int32_t endereco) {
  // A retired handle and a live object of another kind both give null here.
  auto* rep = dynamic_cast<TvelrwReport*>(ObjetoVivo(endereco));
  if (rep == nullptr) throw Exception(MensagemEnderecoInvalido(endereco));
  if (FClassDll == nullptr) throw Exception("FClassDll está nil.");
  // The instance is released on every exit; an error goes on unchanged.
  std::unique_ptr<TvelrwBaseDll> instancia = FClassDll->Create(*rep);
  instancia->ImprimirInterno();
}
