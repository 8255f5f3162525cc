# The GDI+ object layer against the platform's GDI+ (Wine's under CTest).
add_wine_test(gdiplus_tests
  SOURCES gdiplus/test_conventions.cpp gdiplus/test_images.cpp gdiplus/test_text.cpp gdiplus/test_reliability.cpp
          gdiplus/test_paths.cpp gdiplus/test_tooltip.cpp
  LIBS gdiplus_layer)

# Each header of the layer compiles alone, under a program's own settings
# (windows.h's min and max, the whole windows.h, Unicode names): the inline
# operations must bring in every class they hand on. Checked by the build.
file(GLOB layer_headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/gdiplus/*.h)
set(header_units "")
foreach(header IN LISTS layer_headers)
  string(MAKE_C_IDENTIFIER ${header} unit)
  set(unit ${CMAKE_CURRENT_BINARY_DIR}/header_alone/${unit}.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
  list(APPEND header_units ${unit})
endforeach()
add_library(gdiplus_headers_alone OBJECT ${header_units})
target_include_directories(gdiplus_headers_alone PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(gdiplus_headers_alone PRIVATE -UNOMINMAX -UWIN32_LEAN_AND_MEAN -DUNICODE -D_UNICODE
                       -Wall -Wextra -Werror)
