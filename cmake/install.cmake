# `cmake --install` puts the skin engine under the prefix as the CMake package
# Win32Skin: the public headers, the engine's and the GDI+ layer's static
# libraries, the delay-loading libraries, the opt-in start-up object that
# restricts library loading, and a config with a version file. A program then
# needs only
#   find_package(Win32Skin CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE Win32Skin::skin)
include(CMakePackageConfigHelpers)
set(WIN32SKIN_CMAKE_DIR lib/cmake/Win32Skin)

# Everything but the CMake files goes into folders of the package's own, so
# generic names (libskin.a, gdiplus/) meet nothing else in a shared prefix.
install(TARGETS skin gdiplus_layer EXPORT Win32SkinTargets
  ARCHIVE DESTINATION lib/win32skin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/skin ${PROJECT_SOURCE_DIR}/gdiplus DESTINATION ${WIN32SKIN_INCLUDE_DIR}
  FILES_MATCHING PATTERN "*.h" PATTERN "assets" EXCLUDE PATTERN "c_api" EXCLUDE)
get_target_property(delayed_imports gdiplus_layer DELAYED_IMPORT_FILES)
install(FILES ${delayed_imports} DESTINATION ${DELAYED_IMPORTS_INSTALL_DIR})

install(EXPORT Win32SkinTargets NAMESPACE Win32Skin:: DESTINATION ${WIN32SKIN_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/Win32SkinConfig.cmake.in
  ${PROJECT_BINARY_DIR}/Win32SkinConfig.cmake INSTALL_DESTINATION ${WIN32SKIN_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/Win32SkinConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/Win32SkinConfig.cmake ${PROJECT_BINARY_DIR}/Win32SkinConfigVersion.cmake
  DESTINATION ${WIN32SKIN_CMAKE_DIR})

# Opt-in: Win32Skin::system32_only, the start-up object that restricts the
# whole program's library loading to System32 (gdiplus/system_libraries.cpp).
install(TARGETS system32_only EXPORT Win32SkinTargets OBJECTS DESTINATION lib/win32skin/startup)

# The C interface: win32skin.h at the top of the include folder (for both
# targets), win32skin.dll with its MinGW import library (Win32Skin::dll),
# and the .def file other toolchains make their import library from.
install(TARGETS win32skin_dll EXPORT Win32SkinTargets
  RUNTIME DESTINATION bin
  ARCHIVE DESTINATION lib/win32skin)
install(FILES ${PROJECT_SOURCE_DIR}/skin/c_api/win32skin.h DESTINATION ${WIN32SKIN_INCLUDE_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/skin/c_api/win32skin.def DESTINATION lib/win32skin)
# The toolchain file the package was cross-built with, for programs built
# the same way (-DCMAKE_TOOLCHAIN_FILE=<prefix>/lib/cmake/Win32Skin/mingw-i686.cmake).
install(FILES ${PROJECT_SOURCE_DIR}/cmake/mingw-i686.cmake DESTINATION ${WIN32SKIN_CMAKE_DIR})
