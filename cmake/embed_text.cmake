# Turns a file into a C++ source holding its bytes, so that what the
# program ships (the built-in report definitions, the db/ scripts, the
# panel's page) is inside it and never read from disk at run time.
#
#   cmake -DINPUT=definitions/trct.json -DOUTPUT=embedded_kTrct.cpp -DSYMBOL=kTrct
#         [-DNAMESPACE=trct::embedded] -P cmake/embed_text.cmake
#
# defines <NAMESPACE>::<SYMBOL> (the bytes, followed by a zero byte) and
# <NAMESPACE>::<SYMBOL>Size (the file's size, without that zero). Bytes
# rather than a string literal: a file may hold any character and be longer
# than the literals a compiler must accept. Use it through trct_embed_file
# (cmake/TrctEmbed.cmake).
foreach(required INPUT OUTPUT SYMBOL)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "embed_text.cmake: -D${required}=... is missing")
  endif()
endforeach()
if(NOT DEFINED NAMESPACE)
  set(NAMESPACE trct::embedded)
endif()
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){20})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
"// Generated at build time from ${name} by cmake/embed_text.cmake; do not edit.
#include <cstddef>

namespace ${NAMESPACE} {

extern const unsigned char ${SYMBOL}[];
extern const std::size_t ${SYMBOL}Size;

const unsigned char ${SYMBOL}[] = {
    ${bytes}0x00};
const std::size_t ${SYMBOL}Size = ${size};

}  // namespace ${NAMESPACE}
")
