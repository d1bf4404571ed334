# Turns a text file into a C++ source holding its bytes, so that a built-in
# report definition ships inside the library.
#
#   cmake -DINPUT=definitions/trct.json -DOUTPUT=embedded_trct.cpp -DSYMBOL=kTrct -P embed_text.cmake
#
# defines trct::embedded::<SYMBOL> (the bytes, followed by a zero byte) and
# trct::embedded::<SYMBOL>Size (the file's size, without that zero).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){20})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
"// Generated at build time from ${name} by embed_text.cmake; do not edit.
#include <cstddef>

namespace trct::embedded {

extern const unsigned char ${SYMBOL}[];
extern const std::size_t ${SYMBOL}Size;

const unsigned char ${SYMBOL}[] = {
    ${bytes}0x00};
const std::size_t ${SYMBOL}Size = ${size};

}  // namespace trct::embedded
")
