# Trackbars, progress bars and up-down controls on a skinned window.
add_wine_test(range_control_tests
  SOURCES ranges/trackbar_test.cpp ranges/progress_bar_test.cpp ranges/updown_test.cpp
          ranges/degenerate_test.cpp skin/skin_test_support.cpp
  LIBS skin)
