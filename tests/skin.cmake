# Skin engine tests: pure routines, and windows skinned under Wine.
add_wine_test(skin_routine_tests
  SOURCES skin/paint_routines_test.cpp skin/embedded_pictures_test.cpp skin/gdi_handles_test.cpp
          skin/font_fallback_test.cpp skin/skin_test_support.cpp
  LIBS skin)
add_wine_test(skin_window_tests
  SOURCES skin/settings_test.cpp skin/composition_test.cpp skin/caption_buttons_test.cpp
          skin/window_proc_test.cpp skin/caption_sequence_test.cpp skin/containers_test.cpp
          skin/components_test.cpp skin/reliability_test.cpp skin/live_resize_test.cpp
          skin/frame_test.cpp skin/deactivation_test.cpp skin/lookup_count_test.cpp skin/skin_test_support.cpp
  LIBS skin)
# The frame tests take their dialog templates from the dialog program; the
# deactivation test runs the gallery.
add_dependencies(skin_window_tests DialogProgram SkinGallery)

# The dialog program skinned and unskinned under one key script.
add_wine_test(dialog_behaviour_tests SOURCES dialog/dialog_behaviour_test.cpp)
add_dependencies(dialog_behaviour_tests DialogProgram DialogProgramAnsi)

add_shell_test(e2e_skinned_window e2e/skinned_window.sh)
# Maximise and restore, under a window manager.
add_shell_test(e2e_gallery_maximise e2e/gallery_maximise.sh)

# The font fallback and the titles it draws, again in a prefix without the
# mapping of the skin's first-choice Chinese face, where no listed fallback
# face exists.
foreach(run IN ITEMS "skin_routine_tests:SkinFont*" "skin_window_tests:Composition.*")
  string(REPLACE ":" ";" parts "${run}")
  list(GET parts 0 exe)
  list(GET parts 1 filter)
  add_test(NAME ${exe}_unmapped_fonts COMMAND ${exe} --gtest_filter=${filter})
  set_tests_properties(${exe}_unmapped_fonts PROPERTIES
    ENVIRONMENT "WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix-plain;TEST_BIN=${PROJECT_BINARY_DIR}/bin")
endforeach()

# Exceptions and failed allocations inside the engine, with an allocator that
# fails on demand (the program replaces the global one).
add_wine_test(skin_boundary_tests SOURCES skin/exception_boundary_test.cpp skin/skin_test_support.cpp LIBS skin)

# What skinned windows and their controls give back when they go.
add_wine_test(skin_leak_tests
  SOURCES skin/leak_test.cpp skin/soak_test.cpp skin/bad_input_test.cpp skin/hostile_pictures_test.cpp
          skin/skin_test_support.cpp
  LIBS skin)

# The hostile pictures take the tool's background JPEG as a starting point.
target_compile_definitions(skin_leak_tests PRIVATE TEST_JPEG="${PROJECT_SOURCE_DIR}/resources/background.jpg")

# Unicode and ANSI windows keep their form and their texts under the skin:
# once with the UTF-8 code page, once on the ANSI code page of a Western
# locale (1252), which holds no Chinese.
foreach(variant IN ITEMS "unicode_window_tests" "unicode_window_tests_ansi_code_page")
  if(variant MATCHES "ansi")
    set(code_page ANSI_CODE_PAGE)
  else()
    set(code_page "")
  endif()
  add_wine_test(${variant} ${code_page}
    SOURCES skin/unicode_test.cpp skin/skin_test_support.cpp
    LIBS skin)
endforeach()
target_compile_definitions(unicode_window_tests_ansi_code_page PRIVATE SKIN_TEST_ANSI_CODE_PAGE)
# Wine takes the ANSI code page from the locale; C.UTF-8 is English, 1252.
set_property(TEST unicode_window_tests_ansi_code_page APPEND PROPERTY ENVIRONMENT "LC_ALL=C.UTF-8")

# The thread-wide skin over message boxes, common dialogs and the program's
# own windows, against the same calls unskinned.
add_wine_test(thread_skin_tests SOURCES skin/thread_skin_test.cpp skin/skin_test_support.cpp LIBS skin comdlg32)
