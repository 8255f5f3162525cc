# High DPI: the engine's and the tool's sizes at 96, 144 and 192 DPI. Each
# program runs once per prefix (cmake/env.sh makes wineprefix-dpi144 and
# -dpi192 beside the 96-DPI one) and is told the DPI it must find there.
add_wine_test(skin_dpi_tests SOURCES dpi/skin_dpi_test.cpp skin/skin_test_support.cpp LIBS skin)
add_wine_test(app_dpi_tests APP_RESOURCES SOURCES dpi/app_dpi_test.cpp skin/skin_test_support.cpp LIBS appcore)
foreach(exe IN ITEMS skin_dpi_tests app_dpi_tests)
  set_tests_properties(${exe} PROPERTIES ENVIRONMENT
    "TEST_EXPECTED_DPI=96;TEST_BIN=${PROJECT_BINARY_DIR}/bin")
  foreach(dpi IN ITEMS 144 192)
    add_test(NAME ${exe}_dpi${dpi} COMMAND ${exe})
    set_tests_properties(${exe}_dpi${dpi} PROPERTIES ENVIRONMENT
      "WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix-dpi${dpi};TEST_EXPECTED_DPI=${dpi};TEST_BIN=${PROJECT_BINARY_DIR}/bin")
  endforeach()
endforeach()
