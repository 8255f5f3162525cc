# The C interface through its own header, as a program behind it calls it.
add_wine_test(c_interface_tests
  SOURCES c_api/c_interface_test.cpp skin/skin_test_support.cpp
  LIBS skin)
