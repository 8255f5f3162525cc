# A program that runs with administrator rights must not pick up a library
# planted in its own folder. Libraries that the system does not always take
# from its own folder (gdiplus, comctl32, msimg32) are therefore not imported
# the ordinary way: their functions are bound on first use, by then with the
# library search restricted to System32 (see gdiplus/system_libraries.cpp).
#
# load_system_libraries_late(<target> <name>...): every program that links
# <target> gets, for -l<name>, a delay-loading library generated at build time
# from the installed import library. They are found first on the library
# path, so any target naming <name> plainly gets them too.
function(load_system_libraries_late target)
  set(dir ${CMAKE_BINARY_DIR}/delayed_imports)
  set(outputs "")
  foreach(name IN LISTS ARGN)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${name}.a
      OUTPUT_VARIABLE import_library OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${import_library}" OR NOT EXISTS "${import_library}")
      message(FATAL_ERROR "no import library for ${name}")
    endif()
    add_custom_command(OUTPUT ${dir}/lib${name}.a ${dir}/${name}_delayload.a
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -DIMPORT_LIBRARY=${import_library} -DDLL=${name}.dll -DNAME=${name}
              -DOUT_DIR=${dir} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL}
              -P ${CMAKE_SOURCE_DIR}/cmake/make_delay_import.cmake
      DEPENDS ${import_library} ${CMAKE_SOURCE_DIR}/cmake/make_delay_import.cmake
      COMMENT "Delay-loading library for ${name}.dll"
      VERBATIM)
    list(APPEND outputs ${dir}/lib${name}.a)
  endforeach()
  add_custom_target(${target}_delayed_imports DEPENDS ${outputs})
  add_dependencies(${target} ${target}_delayed_imports)
  target_link_directories(${target} INTERFACE ${dir})
  # Named by path as well, so a regenerated library relinks its programs.
  target_link_libraries(${target} INTERFACE ${outputs})
endfunction()
