add_wine_test(app_tests APP_RESOURCES
  SOURCES app/app_environment.cpp app/caption_test.cpp app/block_lists_test.cpp app/hosts_test.cpp
          app/undo_test.cpp app/hosts_files_test.cpp app/registry_test.cpp app/decorate_test.cpp skin/skin_test_support.cpp
  LIBS appcore)
add_wine_test(app_soak_tests APP_RESOURCES
  SOURCES app/main_window_soak_test.cpp skin/skin_test_support.cpp
  LIBS appcore)
add_wine_test(app_startup_tests APP_RESOURCES SOURCES app/startup_test.cpp LIBS appcore)

add_shell_test(e2e_block_hosts e2e/block_hosts.sh)
add_shell_test(e2e_undo_alt_space e2e/undo_alt_space.sh)
add_shell_test(e2e_undo_hand_edit e2e/undo_hand_edit.sh)

# The driver of the race between two copies of the tool.
add_executable(race_block e2e/race_block.cpp ${CMAKE_SOURCE_DIR}/app/block_lists.cpp)
target_include_directories(race_block PRIVATE ${CMAKE_SOURCE_DIR})
target_link_options(race_block PRIVATE -mconsole)
set_target_properties(race_block PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/e2e_tools)
add_shell_test(e2e_block_race e2e/block_race.sh)

# The driver of the race against a program that rewrites hosts.
add_executable(rewrite_race e2e/rewrite_race.cpp)
target_link_options(rewrite_race PRIVATE -mconsole)
set_target_properties(rewrite_race PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/e2e_tools)
add_shell_test(e2e_rewrite_race e2e/rewrite_race.sh)

# A process that is not the tool holds its hosts mutex.
add_executable(hold_lock e2e/hold_lock.cpp)
target_include_directories(hold_lock PRIVATE ${CMAKE_SOURCE_DIR})
target_link_options(hold_lock PRIVATE -mconsole)
target_link_libraries(hold_lock PRIVATE appcore)
set_target_properties(hold_lock PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/e2e_tools)
add_shell_test(e2e_lock_held e2e/lock_held.sh)

# Look-alike system libraries that leave a marker when loaded, kept out of
# bin/ so nothing else there can pick them up.
foreach(name gdiplus comctl32 msimg32 dnsapi)
  add_library(planted_${name} SHARED e2e/planted_library.c)
  set_target_properties(planted_${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/planted_libraries)
endforeach()
add_executable(load_library e2e/load_library.c)
target_link_options(load_library PRIVATE -mconsole)
set_target_properties(load_library PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/planted_libraries)
add_shell_test(e2e_planted_libraries e2e/planted_libraries.sh)

# A program on the engine alone, with a library of its own beside it and a
# delay-load hook of its own, and the same program opting in to System32
# only (library_search.sh).
set(library_search_dir ${PROJECT_BINARY_DIR}/library_search)
add_library(library_search_plugin SHARED e2e/planted_library.c)
set_target_properties(library_search_plugin PROPERTIES PREFIX "" OUTPUT_NAME plugin
  RUNTIME_OUTPUT_DIRECTORY ${library_search_dir})
foreach(variant engine system32)
  add_executable(library_host_${variant} e2e/library_host.cpp)
  target_link_options(library_host_${variant} PRIVATE -mconsole)
  set_target_properties(library_host_${variant} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${library_search_dir})
  add_dependencies(library_host_${variant} library_search_plugin planted_gdiplus planted_comctl32 planted_msimg32)
endforeach()
target_compile_definitions(library_host_engine PRIVATE OWN_DELAY_HOOK)
target_link_libraries(library_host_engine PRIVATE Win32Skin::skin)
target_link_libraries(library_host_system32 PRIVATE Win32Skin::skin Win32Skin::system32_only)
add_shell_test(e2e_library_search e2e/library_search.sh)
add_shell_test(imported_libraries app/imported_libraries.sh)
