# Turns the payroll database scripts into a C++ source holding their bytes,
# so that the host library carries the schema, the demo data and the
# contract-list query without reading db/ at run time.
#
#   cmake -DSCHEMA=db/schema.sql -DDEMO=db/demo.sql -DCONTRACT_LIST=db/contract_list.sql
#         -DOUTPUT=embedded_sql.cpp -P embed_sql.cmake
#
# For each script it defines trct::embedded_sql::k<Name> (the bytes, followed
# by a zero byte) and k<Name>Size (the script's size without that zero).
# Bytes rather than a string literal: a script may hold any character and
# be longer than the literals a compiler must accept.
foreach(required SCHEMA DEMO CONTRACT_LIST OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "embed_sql.cmake: -D${required}=... is missing")
  endif()
endforeach()

set(body "")
foreach(pair IN ITEMS "Schema:${SCHEMA}" "DemoData:${DEMO}" "ContractList:${CONTRACT_LIST}")
  string(FIND "${pair}" ":" colon)
  string(SUBSTRING "${pair}" 0 ${colon} name)
  math(EXPR start "${colon} + 1")
  string(SUBSTRING "${pair}" ${start} -1 input)
  if(NOT EXISTS "${input}")
    message(FATAL_ERROR "embed_sql.cmake: ${input} does not exist")
  endif()
  file(READ "${input}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n    " bytes "${bytes}")
  get_filename_component(file "${input}" NAME)
  string(APPEND body "
// db/${file}
extern const unsigned char k${name}[];
extern const std::size_t k${name}Size;
const unsigned char k${name}[] = {
    ${bytes}0x00};
const std::size_t k${name}Size = ${size};
")
endforeach()

file(WRITE "${OUTPUT}"
"// Generated at build time by runtime/demo/embed_sql.cmake from the scripts of
// db/; do not edit.
#include <cstddef>

namespace trct::embedded_sql {
${body}
}  // namespace trct::embedded_sql
")
