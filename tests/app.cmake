add_wine_test(app_tests APP_RESOURCES
  SOURCES app/app_environment.cpp app/caption_test.cpp app/block_lists_test.cpp app/hosts_test.cpp
          app/undo_test.cpp app/registry_test.cpp app/decorate_test.cpp skin/skin_test_support.cpp
  LIBS appcore)
add_wine_test(app_startup_tests APP_RESOURCES SOURCES app/startup_test.cpp LIBS appcore)

add_shell_test(e2e_block_hosts e2e/block_hosts.sh)
add_shell_test(e2e_undo_alt_space e2e/undo_alt_space.sh)
add_shell_test(e2e_undo_hand_edit e2e/undo_hand_edit.sh)
