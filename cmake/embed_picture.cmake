# Writes a C++ source that holds one picture twice: the bytes of its file
# (the engine hands them around like any other picture) and its pixels,
# converted here by ImageMagick, so that drawing the engine's own pictures
# parses nothing at run time. The pixels are stored as runs of equal pixels
# over the picture's own palette: the glyphs are mostly transparent and use a
# few dozen colours, so this takes a sixth of the room of the straight rows.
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

# Runs of equal pixels, left to right and top to bottom: a palette index and
# a length of 1 to 255 each.
set(byte "([0-9a-f][0-9a-f])")
string(REGEX MATCHALL "${byte}${byte}${byte}${byte}" pixelList "${pixels}")
set(palette "")
set(runs "")
set(runCount 0)
set(runTotal 0)
set(current "")
set(length 0)
macro(end_run)
  if(length GREATER 0)
    list(FIND palette "${current}" index)
    if(index EQUAL -1)
      list(APPEND palette "${current}")
      list(LENGTH palette index)
      math(EXPR index "${index} - 1")
    endif()
    string(APPEND runs "${index},${length},")
    math(EXPR runCount "${runCount} + 1")
    math(EXPR runTotal "${runTotal} + ${length}")
  endif()
endmacro()
foreach(pixel IN LISTS pixelList)
  if(pixel STREQUAL current AND length LESS 255)
    math(EXPR length "${length} + 1")
  else()
    end_run()
    set(current "${pixel}")
    set(length 1)
  endif()
endforeach()
end_run()
list(LENGTH palette colours)
if(colours GREATER 256)
  message(FATAL_ERROR "${INPUT}: ${colours} colours; a run's palette index is one byte")
endif()
math(EXPR pixelCount "${width} * ${height}")
if(NOT runTotal EQUAL pixelCount)
  message(FATAL_ERROR "${INPUT}: the runs cover ${runTotal} pixels of ${pixelCount}")
endif()
# Each pixel comes as the bytes B, G, R, A; the value is 0xAARRGGBB.
list(JOIN palette "," palette)
string(REGEX REPLACE "${byte}${byte}${byte}${byte}" "0x\\4\\3\\2\\1u" palette "${palette}")

file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR byteCount "${digits} / 2")
string(REGEX REPLACE "${byte}" "0x\\1," bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp" "// Generated at build time from ${name}; do not edit.
#include \"skin/core/embedded_assets.h\"

namespace {
const std::uint8_t kBytes[${byteCount}] = {
${bytes}
};
const std::uint32_t kPalette[${colours}] = {
${palette}
};
const std::uint8_t kRuns[${runCount} * 2] = {
${runs}
};
}  // namespace

extern const EmbeddedPicture ${SYMBOL} = {kBytes, ${byteCount}, ${width}, ${height}, kPalette, ${colours}, kRuns, ${runCount}};
")
# Leave an unchanged source untouched so nothing recompiles needlessly.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
