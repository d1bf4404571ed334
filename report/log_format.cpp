/*
 * Builds the text lines of the calculation log, with fields measured in characters instead of
 * bytes so that accented text keeps the columns aligned. The line builders append the number, text
 * and amount fields in printed order to one string. Both the padding and the cutting rest on the
 * same UTF-8 step, so they agree on what one character is. The functions share no state and can be
 * called in any order.
 */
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
  // 0xC0, 0xC1 and bytes above 0xF4 never start valid UTF-8, so they keep length 1, as do ASCII
  // and stray continuation bytes.
  if (inicial >= 0xC2u && inicial <= 0xDFu) {
    tamanho = 2;
  } else if (inicial >= 0xE0u && inicial <= 0xEFu) {
    tamanho = 3;
  } else if (inicial >= 0xF0u && inicial <= 0xF4u) {
    tamanho = 4;
  }
  // A sequence cut off by the end of the text counts byte by byte; this also keeps the loop below
  // inside the text.
  if (pos + tamanho > texto.size()) return 1;
  for (size_t i = 1; i < tamanho; ++i) {
    if (!Continuacao(static_cast<unsigned char>(texto[pos + i]))) return 1;
  }
  return tamanho;
}

void AcrescentarEspacos(std::string& linha, int quantidade) {
  // A negative count, from text wider than its field, must stop here: cast to size_t it would
  // become a huge length.
  if (quantidade > 0) linha.append(static_cast<size_t>(quantidade), ' ');
}

// The end of the text's first `largura` characters, and how many it holds.
size_t FimDoCorte(std::string_view texto, int largura, int& caracteres) {
  size_t pos = 0;
  caracteres = 0;
  while (pos < texto.size() && caracteres < largura) {
    pos += TamanhoCaractere(texto, pos);
    ++caracteres;
  }
  return pos;
}

void AcrescentarCortado(std::string& linha, std::string_view texto, int largura) {
  int caracteres = 0;
  linha.append(texto.substr(0, FimDoCorte(texto, largura, caracteres)));
  // Relies on the count set by the cut above: "Férias" is 7 bytes but 6 characters, so width 35
  // adds 29 spaces.
  AcrescentarEspacos(linha, largura - caracteres);
}

void AcrescentarADireita(std::string& linha, std::string_view texto, int largura) {
  AcrescentarEspacos(linha, largura - Caracteres(texto));
  linha.append(texto);
}

void AcrescentarNumero(std::string& linha, int numero) {
  linha += '[';
  linha += std::to_string(numero);
  linha += "] ";
}

// Every line is built in one text with room for the usual width, so that
// a log of millions of lines costs one allocation a line.
constexpr size_t kLarguraUsual = 64;

}  // namespace

int Caracteres(std::string_view texto) {
  int caracteres = 0;
  for (size_t pos = 0; pos < texto.size(); pos += TamanhoCaractere(texto, pos)) ++caracteres;
  return caracteres;
}

std::string TextoCortado(std::string_view texto, int largura) {
  std::string linha;
  AcrescentarCortado(linha, texto, largura);
  return linha;
}

std::string AlinhadoDireita(std::string_view texto, int largura) {
  std::string linha;
  AcrescentarADireita(linha, texto, largura);
  return linha;
}

std::string Valor(double valor, int largura) { return AlinhadoDireita(FormatFloat("#,##0.00", valor), largura); }

std::string LinhaEvento(int numero, int codigo, std::string_view descricao, double valor) {
  std::string linha;
  linha.reserve(kLarguraUsual);
  AcrescentarNumero(linha, numero);
  AcrescentarADireita(linha, std::to_string(codigo), kLarguraCodigoEvento);
  linha += '-';
  AcrescentarCortado(linha, descricao, kLarguraDescricao);
  linha += ' ';
  AcrescentarADireita(linha, FormatFloat("#,##0.00", valor), kLarguraValorEvento);
  return linha;
}

std::string LinhaTotal(int numero, double valor) {
  std::string linha;
  linha.reserve(kLarguraUsual);
  AcrescentarNumero(linha, numero);
  linha += "Total ";
  // After the number, 6 + 46 equals the event line's 5 + 1 + 35 + 1 + 10 = 52, which aligns the
  // amounts.
  AcrescentarADireita(linha, FormatFloat("#,##0.00", valor), kLarguraValorTotal);
  return linha;
}

std::string LinhaCampo(int item, std::string_view titulo) {
  std::string linha;
  linha.reserve(kLarguraUsual);
  linha += "Campo ";
  linha += std::to_string(item);
  linha += ": ";
  linha.append(titulo);
  return linha;
}

}  // namespace trct::registro
