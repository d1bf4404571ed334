#include "report/log_format.h"

#include <cstddef>

#include "host/sysutils.h"

namespace trct::registro {

namespace {

bool Continuacao(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// Bytes of the character that starts at `pos`: a whole UTF-8 sequence, or
// 1 for a byte that does not start one.
size_t TamanhoCaractere(std::string_view texto, size_t pos) {
  const auto inicial = static_cast<unsigned char>(texto[pos]);
  size_t tamanho = 1;
  if (inicial >= 0xC2u && inicial <= 0xDFu) {
    tamanho = 2;
  } else if (inicial >= 0xE0u && inicial <= 0xEFu) {
    tamanho = 3;
  } else if (inicial >= 0xF0u && inicial <= 0xF4u) {
    tamanho = 4;
  }
  if (pos + tamanho > texto.size()) return 1;
  for (size_t i = 1; i < tamanho; ++i) {
    if (!Continuacao(static_cast<unsigned char>(texto[pos + i]))) return 1;
  }
  return tamanho;
}

std::string Espacos(int quantidade) {
  return quantidade > 0 ? std::string(static_cast<size_t>(quantidade), ' ') : std::string();
}

std::string Numero(int numero) { return "[" + std::to_string(numero) + "] "; }

}  // namespace

int Caracteres(std::string_view texto) {
  int caracteres = 0;
  for (size_t pos = 0; pos < texto.size(); pos += TamanhoCaractere(texto, pos)) ++caracteres;
  return caracteres;
}

std::string TextoCortado(std::string_view texto, int largura) {
  size_t pos = 0;
  int caracteres = 0;
  while (pos < texto.size() && caracteres < largura) {
    pos += TamanhoCaractere(texto, pos);
    ++caracteres;
  }
  return std::string(texto.substr(0, pos)) + Espacos(largura - caracteres);
}

std::string AlinhadoDireita(std::string_view texto, int largura) {
  return Espacos(largura - Caracteres(texto)) + std::string(texto);
}

std::string Valor(double valor, int largura) { return AlinhadoDireita(FormatFloat("#,##0.00", valor), largura); }

std::string LinhaEvento(int numero, int codigo, std::string_view descricao, double valor) {
  return Numero(numero) + AlinhadoDireita(std::to_string(codigo), kLarguraCodigoEvento) + "-" +
         TextoCortado(descricao, kLarguraDescricao) + " " + Valor(valor, kLarguraValorEvento);
}

std::string LinhaTotal(int numero, double valor) {
  return Numero(numero) + "Total " + Valor(valor, kLarguraValorTotal);
}

std::string LinhaCampo(int item, std::string_view titulo) {
  return "Campo " + std::to_string(item) + ": " + std::string(titulo);
}

}  // namespace trct::registro
