// Reading a definition's main dataset: the query, its selection filters and
// the display labels of its columns.
//
// The query text holds "%s" exactly once, where the host puts the filter
// conditions (each brings its own " AND "). A filter names the column it
// restricts, which goes into the SQL text, so it must be a plain or
// table-qualified column name; and the parameter that holds the user's
// interval text, which must be a declared parameter.
#include <string>

#include "runtime/definition/definition_readers.h"

namespace trct {

namespace {

std::string ReadSql(const JsonValue& value) {
  std::string sql;
  if (value.IsArray()) {
    for (const JsonValue& line : value.AsArray()) {
      if (!sql.empty()) sql += "\n";
      sql += line.AsText();
    }
  } else if (value.IsText()) {
    sql = value.AsText();
  } else {
    value.Fail("texto ou lista de linhas esperado");
  }
  size_t placeholders = 0;
  for (size_t at = sql.find("%s"); at != std::string::npos; at = sql.find("%s", at + 2)) ++placeholders;
  if (placeholders != 1) {
    value.Fail("o texto deve ter \"%s\" exatamente uma vez, onde entram as condições dos filtros (tem " +
               std::to_string(placeholders) + ")");
  }
  return sql;
}

// "COLUMN" or "TABLE.COLUMN", each part a name.
std::string ReadColumnReference(const JsonValue& value) {
  const std::string text = value.AsText();
  const auto valid = [](std::string_view part) {
    if (part.empty() || (part.front() >= '0' && part.front() <= '9')) return false;
    for (char c : part) {
      const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
      if (!letter && !(c >= '0' && c <= '9')) return false;
    }
    return true;
  };
  const size_t dot = text.find('.');
  const bool ok = dot == std::string::npos
                      ? valid(text)
                      : valid(std::string_view(text).substr(0, dot)) && valid(std::string_view(text).substr(dot + 1));
  if (!ok) value.Fail("coluna \"" + text + "\" inválida (esperado COLUNA ou TABELA.COLUNA)");
  return text;
}

std::string ReadParameterReference(const JsonValue& value, const DeclaredNames& names) {
  const std::string name = value.AsText();
  if (names.parameters.count(NameKey(name)) == 0) value.Fail("parâmetro \"" + name + "\" não declarado");
  return name;
}

DatasetFilterDef ReadFilter(const JsonValue& value, const DeclaredNames& names) {
  const JsonObject object = value.AsObject({"kind", "column", "parameter", "group_parameter"});
  DatasetFilterDef def;
  const JsonValue kind = object.Required("kind");
  const std::string kindText = kind.AsText();
  if (kindText == "interval") {
    def.kind = DatasetFilterDef::Kind::Interval;
  } else if (kindText == "companies") {
    def.kind = DatasetFilterDef::Kind::Companies;
  } else {
    kind.Fail("filtro \"" + kindText + "\" inválido (esperado interval ou companies)");
  }
  def.column = ReadColumnReference(object.Required("column"));
  def.parameter = ReadParameterReference(object.Required("parameter"), names);
  if (const auto group = object.Find("group_parameter")) {
    if (def.kind != DatasetFilterDef::Kind::Companies) group->Fail("só para filtros companies");
    def.groupParameter = ReadParameterReference(*group, names);
  }
  return def;
}

// Labels are kept under the column name in upper case; two keys that differ
// only in case would name the same column.
std::map<std::string, std::string> ReadLabels(const JsonValue& value) {
  std::map<std::string, std::string> labels;
  for (const auto& [column, label] : value.AsAnyObject().Members()) {
    if (column.empty()) label.Fail("nome de coluna vazio");
    const std::string text = label.AsText();
    if (text.empty()) label.Fail("rótulo vazio");
    if (!labels.emplace(NameKey(column), text).second)
      label.Fail("coluna repetida (maiúsculas e minúsculas não contam)");
  }
  return labels;
}

}  // namespace

DatasetDef ReadDataset(const JsonValue& value, const DeclaredNames& names) {
  const JsonObject object = value.AsObject({"sql", "filters", "labels"});
  DatasetDef def;
  def.sql = ReadSql(object.Required("sql"));
  if (const auto filters = object.Find("filters")) {
    for (const JsonValue& filter : filters->AsArray()) def.filters.push_back(ReadFilter(filter, names));
  }
  if (const auto labels = object.Find("labels")) def.labels = ReadLabels(*labels);
  return def;
}

}  // namespace trct
