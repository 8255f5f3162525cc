# Edit and combo box family: frames, grounds, combo painting, colour replies.
add_wine_test(edit_combo_tests
  SOURCES controls/edit_test.cpp controls/combo_test.cpp skin/skin_test_support.cpp
  LIBS skin)
add_shell_test(e2e_gallery_edits e2e/gallery_edits.sh)
