// The line layouts of the calculation log.
//
// The log traces every printed amount of a form back to the payroll events
// behind it. Per form copy it holds the contract's heading lines and a rule;
// then, per TRCT item, an empty line, the item heading "Campo 50: ..." and
// one line per event stored in the item; then one total line per entry
// printed on the form; and a closing rule. Two layouts carry numbers:
//
//   event  "[n] ccccc-description (35 characters)......... vvvvvvvvvv"
//   total  "[n] Total ............................................. vvvvvvvvvv"
//
// With a one-digit entry number both are 56 characters long, so a total's
// amount ends in the column of the event values above it. Amounts are
// written as on the form ("#,##0.00", thousands "." and decimals ",") and
// right-aligned; a number wider than its field takes the room it needs.
// Widths count characters (UTF-8 code points), not bytes: the descriptions
// are Portuguese.
#pragma once

#include <string>
#include <string_view>

namespace trct::registro {

// The rule that opens and closes the block of a form copy: 59 underscores.
inline constexpr const char* kLinhaSeparadora = "___________________________________________________________";

// Width of the event description and of the amount fields.
inline constexpr int kLarguraDescricao = 35;
inline constexpr int kLarguraValorEvento = 10;
inline constexpr int kLarguraValorTotal = 46;
inline constexpr int kLarguraCodigoEvento = 5;

// Number of characters (UTF-8 code points) of a text; an invalid byte
// counts as one character.
int Caracteres(std::string_view texto);

// The text cut to `largura` characters and filled with spaces on the right
// up to `largura`; a cut never splits a character.
std::string TextoCortado(std::string_view texto, int largura);

// The text with spaces on its left up to `largura` characters; a longer
// text is returned as it is.
std::string AlinhadoDireita(std::string_view texto, int largura);

// The amount written "#,##0.00" and right-aligned in `largura` characters.
std::string Valor(double valor, int largura);

// "[numero] codigo-descricao valor": an event stored in entry `numero` of
// its item, with its signed value.
std::string LinhaEvento(int numero, int codigo, std::string_view descricao, double valor);

// "[numero] Total valor": the amount printed for entry `numero` of an item.
std::string LinhaTotal(int numero, double valor);

// "Campo 50: title": the heading of an item's events.
std::string LinhaCampo(int item, std::string_view titulo);

}  // namespace trct::registro
