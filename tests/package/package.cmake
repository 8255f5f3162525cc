# The engine as a package: installed and used by a project outside this tree,
# and added to one as a subproject (package.sh); docs/api.md's examples are
# the examples/ files (api_doc.sh).
add_executable(skin_probe package/skin_probe.c)
target_link_options(skin_probe PRIVATE -mconsole)
add_test(NAME package_install_and_subproject COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package/package.sh)
set_tests_properties(package_install_and_subproject PROPERTIES
  ENVIRONMENT "ROOT=${PROJECT_SOURCE_DIR};BUILD=${PROJECT_BINARY_DIR};PROBE=$<TARGET_FILE:skin_probe>"
  TIMEOUT 1200)
add_shell_test(package_api_doc package/api_doc.sh)
