// The filled TRCT form (see form_fixture.h).
#include "tests/render/form_fixture.h"

#include <map>
#include <stdexcept>

#include "host/sysutils.h"
#include "runtime/definition/report_definition.h"
#include "runtime/engine/page_engine.h"
#include "runtime/render/pdf_text_measurer.h"

namespace trct::render_test {

namespace {

// Changes only the ASCII letters a to z, whatever the locale, so the bytes of an accented UTF-8
// letter pass through untouched. Text and Set both look names up through it, which makes the case
// used in the definition irrelevant.
std::string Upper(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

// Column values of the contract's row, by upper-case column name, as the
// field formats would print them.
const std::map<std::string, std::string>& Columns() {
  // Built on the first call and shared afterwards. The keys must be written in upper case, since
  // the lookup raises only the requested name. An empty value, as for INSCRTOMADOR, counts as
  // found and prints nothing, whereas an absent key makes Text throw.
  static const std::map<std::string, std::string> columns = {
      {"DESCRTIPOLOGRAD_1", "Rua"},
      {"ENDERESTAB", "das Indústrias Reunidas"},
      {"NUMERO", "1520"},
      {"COMPLEMENTO", "Galpão 3"},
      {"BAIRRO", "Distrito Industrial"},
      {"NOMEMUNIC", "São José dos Campos"},
      {"SIGLAESTADO", "SP"},
      {"CEP", "12238-000"},
      {"CODIGOATIVFEDERAL", "2599-3/99"},
      {"INSCRTOMADOR", ""},
      {"PISFUNC", "123.45678.90-1"},
      {"NOMEFUNC", "Conceição Aparecida Gonçalves Araújo"},
      {"DESCRTIPOLOGRAD", "Av."},
      {"ENDERFUNC", "Brigadeiro Faria Lima de Araújo Figueiredo"},
      {"NUMEROFUNC", "3477"},
      {"COMPLFUNC", "Apto. 152 Bloco B"},
      {"BAIRROFUNC", "Jardim Paulistano"},
      {"NOMEMUNICFUNC", "Jacareí"},
      {"SIGLAESTADOFUNC", "SP"},
      {"CEPFUNC", "12327-680"},
      {"NUMEROCTPS", "0012345"},
      {"SERIECTPS", "00321"},
      {"SIGLAESTADOCTPS", "SP"},
      {"CPFFUNC", "123.456.789-09"},
      {"DATANASC", "14/03/1985"},
      {"NOMEMAE", "Maria José Gonçalves"},
      {"TIPOCONTRHOMOLOGNET_CODIGO", "1"},
      {"TIPOCONTRHOMOLOGNET", "Contrato de Trabalho por Prazo Indeterminado"},
      {"CAUSAAFASTHOMOLOGNET_CODIGO", "SJ2"},
      {"CAUSAAFASTHOMOLOGNET", "Despedida sem justa causa, pelo empregador"},
      {"REMUNMESANT", "4.850,00"},
      {"DATAADM", "02/05/2016"},
      {"DATAAVISO", "15/09/2024"},
      {"DATARESC", "15/10/2024"},
      {"CATEGORIA", "01"},
  };
  return columns;
}

// Plays the report's part for the page engine: callers set variables, then print a section that
// reads them back through Text. Variables keep their values from one section to the next until
// they are set again.
class FormPrinter {
 public:
  FormPrinter()
      : definition_(LoadDefinition(BuiltinTrctDefinitionText(), "trct.json")), engine_(definition_.page, &measurer_) {
    // These keys bypass Set, so they have to be in upper case already. The C and CAB variables are
    // absent here: Row, Total and Heading must set them before a section that uses them is
    // printed.
    variables_ = {{"R0", "12.345.678/0001-95"},
                  {"R1", "Metalúrgica Vale do Tietê Ltda."},
                  {"RCODIGOENTID", "000.000.000.00000-0"},
                  {"RNOMEENTID", "11.222.333/0001-44 Sindicato dos Metalúrgicos de São José dos Campos e Região"},
                  {"RCODIGOSAQUE", "01"},
                  {"RPENSAOJUDICIAL", "20,00"},
                  {"RPENSAOJUDICIALFGTS", ""},
                  {"PLOCAL", "São José dos Campos"},
                  {"PDATA", "18/10/2024"},
                  {"PORGAOHOMOLOG", ""},
                  {"PINFOCAIXA", ""}};
  }

  void Set(const std::string& name, std::string value) { variables_[Upper(name)] = std::move(value); }

  // Takes text and amount in pairs, while the variables run by kind: C1 to C3 hold the texts, C4
  // to C6 the amounts beside them. All six are set each time, so nothing of the previous row shows
  // through.
  void Row(const char* t1, const char* v1, const char* t2, const char* v2, const char* t3, const char* v3) {
    Set("C1", t1);
    Set("C4", v1);
    Set("C2", t2);
    Set("C5", v2);
    Set("C3", t3);
    Set("C6", v3);
    Print(10);
  }

  // Only the third pair is used; the other two are emptied because they still hold the last row's
  // texts.
  void Total(const char* label, const char* amount) {
    Set("C1", "");
    Set("C4", "");
    Set("C2", "");
    Set("C5", "");
    Set("C3", label);
    Set("C6", amount);
    Print(11);
  }

  void Heading(const char* title, const char* columns) {
    Set("CAB1", title);
    Set("CAB3", columns);
    Print(9);
  }

  void Print(int number) {
    const SectionDef* section = definition_.FindSection(number);
    if (section == nullptr) throw std::runtime_error("the TRCT definition has no section " + std::to_string(number));
    // The engine gets each text through this callback, so the variables must be set before the
    // call.
    engine_.PrintSection(*section, [this](const ObjectDef& field) { return Text(field); });
  }

  // As the report ends a page when a copy's table goes on overleaf.
  void EndPageWithinCopy() { engine_.EndPageWithinPaper(); }
  PageModel TakeModel() { return engine_.TakeModel(); }

 private:
  std::string Text(const ObjectDef& field) const {
    // A field with a column reads the contract's row, any other its variable. Inside this const
    // method both maps are const, so the reference binds to the chosen one without copying it.
    const auto& names = field.column.empty() ? variables_ : Columns();
    const auto found = names.find(Upper(field.column.empty() ? field.variable : field.column));
    // A field added to the definition without a sample stops the form here instead of leaving an
    // unnoticed blank.
    if (found == names.end()) {
      throw std::runtime_error("the filled form has no sample text for " + field.variable + field.column);
    }
    return found->second;
  }

  // The order of these members matters: the engine is built from the definition's page and the
  // measurer's address, so both must be declared before it.
  ReportDefinition definition_;
  PdfTextMeasurer measurer_;  // fitted as the program fits them
  PageEngine engine_;
  std::map<std::string, std::string> variables_;
};

}  // namespace

PageModel FilledFormModel() {
  FormPrinter form;
  form.Print(8);
  form.Heading("DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS", "Rubrica");
  form.Row("50 Saldo de 15/dias Salário (líquido de 0/faltas acrescidas do DSR)", "2.425,00", "51 Comissões", "0,00",
           "52 Gratificação", "0,00");
  form.Row("53 Adic. de Insalubridade 20%", "282,40", "54 Adic. de Periculosidade", "0,00",
           "55 Adicional Noturno 12:30 horas 20%", "61,25");
  form.Row("56.1 Horas-Extras 20:30 horas 50%", "677,90", "56.2 Horas-Extras 8:00 horas 100%", "352,73", "57 Gorjetas",
           "0,00");
  form.Row("58 Descanso Semanal Remunerado (DSR)", "257,66", "59 Reflexo do DSR sobre Salário Variável", "0,00",
           "60 Multa Art. 477, § 8º/CLT", "0,00");
  form.Row("63 13º Salário Proporcional 10/12 avos", "4.041,67", "64 13º Salário - Exerc. 2024 1/12 avos", "404,17",
           "65 Férias Proporcionais 8/12 avos", "3.233,33");
  form.Row("68 Terço Constitucional de Férias", "1.077,78", "69 Aviso Prévio Indenizado", "4.850,00",
           "70 13º Salário (Aviso Prévio Indenizado)", "404,17");
  form.Row("71 Férias (Aviso Prévio Indenizado)", "808,33", "", "", "", "");
  // Blank rows still print section 10, with six empty texts, and so keep their place in the table.
  for (int blank = 0; blank < 3; ++blank) form.Row("", "", "", "", "", "");
  // Nothing is added up in code; changing an amount above means changing the totals by hand. The
  // earnings rows sum to 18.876,39, the deductions to 3.173,94, and the difference is the net
  // 15.702,45.
  form.Total("TOTAL BRUTO", "18.876,39");
  form.Heading("DISCRIMINAÇÃO DAS DEDUÇÕES", "Desconto");
  form.Row("100 Pensão Alimentícia", "2.128,78", "101 Adiantamento Salarial", "0,00", "102 Adiantamento de 13º Salário",
           "0,00");
  form.Row("103 Aviso Prévio Indenizado", "0,00", "112.1 Previdência Social", "344,41",
           "112.2 Previdência Social - 13º Salário", "456,10");
  form.Row("114.1 IRRF", "4,25", "114.2 IRRF sobre 13º Salário", "94,90", "115 Vale-Transporte", "145,50");
  form.Row("", "", "", "", "", "");
  form.Total("TOTAL DEDUÇÕES", "3.173,94");
  form.Total("VALOR LÍQUIDO", "15.702,45");
  form.Print(12);
  // Must follow the signature block and precede section 13, which opens the second page.
  form.EndPageWithinCopy();
  form.Print(13);
  // The heading is set again because CAB1 and CAB3 are shared by both tables.
  form.Heading("DISCRIMINAÇÃO DAS DEDUÇÕES", "Desconto");
  form.Row("116 Contribuição Sindical", "161,67", "117 Empréstimo Consignado", "1.250,00", "", "");
  form.Row("", "", "", "", "", "");
  return form.TakeModel();
}

}  // namespace trct::render_test
