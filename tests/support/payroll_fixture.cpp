/*
 * Builds one SQL script that creates the payroll tables and fills them with a company, its lookup
 * rows and a chosen number of contracts. SchemaSql reads the project's own schema, so tests run on
 * the same tables; CompletePayrollSql appends the shared rows once and then three rows per
 * contract, joined by the contract code.
 */
#include "tests/support/payroll_fixture.h"

#include <fstream>
#include <sstream>

namespace trct::testing {

std::string SchemaSql() {
  // A schema file that cannot be opened gives an empty text here, not an error.
  std::ifstream in(std::string(TRCT_SOURCE_DIR) + "/db/schema.sql");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string CompletePayrollSql(int contracts) {
  std::string sql = SchemaSql();
  // Rows come before the rows that carry their codes, for example the municipality before the
  // establishment; keep that order when adding tables.
  sql += R"SQL(
INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA, INSCRFEDERAL, PORTEEMP) VALUES (1, 'ALFA LTDA', '12.345.678/0001-90', 1);
INSERT INTO TIPOLOGRADOURO VALUES (1, 'Rua');
INSERT INTO MUNICIPIO VALUES (3550308, 'São Paulo', 'SP');
INSERT INTO ESTABELECIMENTO (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, INSCRFEDERAL, TIPOINSCR, CODIGOTIPOLOGRAD,
  ENDERESTAB, NUMERO, BAIRRO, CODIGOMUNIC, CEP, CODIGOATIVFEDERAL)
  VALUES (1, 1, 'MATRIZ', '12.345.678/0001-90', 1, 1, 'das Flores', '100', 'Centro', 3550308, '01001-000', '4711-3/02');
INSERT INTO SINDICATO VALUES (1, 'SIND COMERCIARIOS SP', '123.456.789.12345-6', '60.000.000/0001-00');
INSERT INTO TIPOCONTRHOMOLOGNET VALUES (1, 'Contrato de trabalho por prazo indeterminado');
INSERT INTO TIPOCONTRATO VALUES (1, 'Mensalista', '0', 1);
INSERT INTO CAUSAAFASTHOMOLOGNET VALUES ('SJ2', 'Despedida sem justa causa, pelo empregador');
INSERT INTO CAUSAAFASTAMENTO VALUES (1, 'Dispensa sem justa causa', 1, 'SJ2', 'I1');
)SQL";
  for (int i = 1; i <= contracts; ++i) {
    // Codes go up in tens, so three contracts get 10, 20 and 30. A count of zero leaves only the
    // shared rows.
    const std::string code = std::to_string(10 * i);
    // Employees differ only in code and name; documents, dates and salary are the same for all.
    sql +=
        "INSERT INTO FUNCCONTR (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOESTAB, NOMEFUNC, DATANASC, PISFUNC, CPFFUNC, "
        "NUMEROCTPS, SERIECTPS, SIGLAESTADOCTPS, CATEGORIA, DATAADM, CODIGOSIND, CODIGOTIPOCONTR, TIPOSALARIO, "
        "FOLHAHORADIA, CARGAHORARIA, SALARIO, CODIGOTIPOLOGRAD, ENDERFUNC, NUMEROFUNC, BAIRROFUNC, CODIGOMUNIC, "
        "CEPFUNC) "
        "VALUES (1, " +
        code + ", 1, 'EMPREGADO " + code +
        "', '1990-05-17', '123.45678.90-1', '123.456.789-09', "
        "'1234567', '001-0', 'SP', '01', '2020-02-03', 1, 1, 1, 0, 480, 3000.00, 1, 'dos Pinheiros', '45', "
        "'Pinheiros', 3550308, '05422-000');\n";
    sql += "INSERT INTO DEPENDENTE VALUES (1, " + code + ", 1, 'MAE DO EMPREGADO " + code + "', 3, '1960-01-01');\n";
    sql +=
        "INSERT INTO RESCISAO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, SIMULADA, TIPORESCISAO, DATARESC, "
        "DATAAVISO, CODIGOCAUSAAFAST, REMUNMESANT, AVOSFERIASPROP, DIASSALDOSALARIO, DIASTRAB, DIASAVINDEN) "
        "VALUES (1, " +
        code + ", 0, 1, 0, '2026-11-30', '2026-11-30', 1, 3000.00, 10, 30, 30, 36);\n";
  }
  return sql;
}

}  // namespace trct::testing
