# List controls and headers: set-up, frames, translucent client areas,
# column painting and hover.
add_wine_test(list_header_tests
  SOURCES controls/list_test.cpp controls/header_test.cpp skin/skin_test_support.cpp
  LIBS skin)
