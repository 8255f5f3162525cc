# Writes a C++ source that holds one picture twice: the bytes of its file
# (the engine hands them around like any other picture) and its pixels as
# straight 32-bit ARGB rows, top to bottom, converted here by ImageMagick, so
# that drawing the engine's own pictures parses nothing at run time.
#   cmake -DINPUT=<png> -DOUTPUT=<source> -DSYMBOL=<name> -DMAGICK=<convert or magick>
#         -P embed_picture.cmake
execute_process(COMMAND ${MAGICK} ${INPUT} -format "%w %h" info:
  OUTPUT_VARIABLE size RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT size MATCHES "^([0-9]+) ([0-9]+)$")
  message(FATAL_ERROR "ImageMagick could not read ${INPUT}")
endif()
set(width ${CMAKE_MATCH_1})
set(height ${CMAKE_MATCH_2})
set(raw "${OUTPUT}.bgra")
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND ${MAGICK} ${INPUT} -depth 8 BGRA:${raw} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ImageMagick could not convert ${INPUT}")
endif()
file(READ "${raw}" pixels HEX)
file(REMOVE "${raw}")
string(LENGTH "${pixels}" digits)
math(EXPR expected "${width} * ${height} * 8")
if(NOT digits EQUAL expected)
  message(FATAL_ERROR "${INPUT}: ${digits} hex digits of pixels for ${width} x ${height}")
endif()
# Each pixel comes as the bytes B, G, R, A; the value is 0xAARRGGBB.
set(byte "([0-9a-f][0-9a-f])")
string(REGEX REPLACE "${byte}${byte}${byte}${byte}" "0x\\4\\3\\2\\1u," pixels "${pixels}")
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR byteCount "${digits} / 2")
string(REGEX REPLACE "${byte}" "0x\\1," bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp" "// Generated at build time from ${name}; do not edit.
#include <cstddef>
#include <cstdint>

extern const std::uint8_t ${SYMBOL}[] = {
${bytes}
};
extern const std::size_t ${SYMBOL}Size = ${byteCount};
extern const std::uint32_t ${SYMBOL}Pixels[] = {
${pixels}
};
extern const std::int32_t ${SYMBOL}Width = ${width};
extern const std::int32_t ${SYMBOL}Height = ${height};
")
# Leave an unchanged source untouched so nothing recompiles needlessly.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
