# A program must not pick up a library planted in its own folder in place of
# a system one. Libraries that the system does not always take from System32
# (gdiplus, comctl32, msimg32) are therefore not imported the ordinary way:
# their functions are bound on first use, through a function of the engine
# that loads them from System32 explicitly (gdiplus/system_library_binding.c).
# That changes nothing else in the program: its own LoadLibrary calls and
# delay-load hook work as before. A program that wants every load restricted
# to System32 links Win32Skin::system32_only as well.
#
# load_system_libraries_late(<target> BINDER <static library target> <name>...
#                            [CALLED_BY_NAME <name>...]):
# every program that links <target> gets, for -l<name>, a delay-loading
# library generated at build time from the installed import library, bound
# through the function in <static library target>. They are found first on
# the library path, so any target naming <name> plainly gets them too. They
# are installed with the engine (DELAYED_IMPORTS_INSTALL_DIR, below the
# install prefix) and an installed <target> finds them there. Of the
# libraries listed after CALLED_BY_NAME, whose platform header declares the
# functions without dllimport, a program keeps only the stubs it calls; of
# the others it keeps them all (make_delay_import.cmake says why).
set(DELAYED_IMPORTS_INSTALL_DIR lib/win32skin/delayed_imports)
function(load_system_libraries_late target)
  cmake_parse_arguments(L "" "BINDER" "CALLED_BY_NAME" ${ARGN})
  set(dir ${PROJECT_BINARY_DIR}/delayed_imports)
  # The binding function's archive lies beside the generated libraries, which
  # name it without a folder.
  set_target_properties(${L_BINDER} PROPERTIES ARCHIVE_OUTPUT_DIRECTORY ${dir} OUTPUT_NAME win32skin_system_binding)
  set(binder libwin32skin_system_binding.a)
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "no objcopy for the delay-loading libraries")
  endif()
  set(outputs "")
  set(archives ${dir}/${binder})
  foreach(name IN LISTS L_CALLED_BY_NAME L_UNPARSED_ARGUMENTS)
    set(called_by_name OFF)
    if(name IN_LIST L_CALLED_BY_NAME)
      set(called_by_name ON)
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${name}.a
      OUTPUT_VARIABLE import_library OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${import_library}" OR NOT EXISTS "${import_library}")
      message(FATAL_ERROR "no import library for ${name}")
    endif()
    add_custom_command(OUTPUT ${dir}/lib${name}.a ${dir}/${name}_delayload.a
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -DIMPORT_LIBRARY=${import_library} -DDLL=${name}.dll -DNAME=${name}
              -DOUT_DIR=${dir} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL} -DOBJCOPY=${CMAKE_OBJCOPY}
              -DBINDER=${binder} -DCALLED_BY_NAME=${called_by_name}
              -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_delay_import.cmake
      DEPENDS ${import_library} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_delay_import.cmake
      COMMENT "Delay-loading library for ${name}.dll"
      VERBATIM)
    list(APPEND outputs ${dir}/lib${name}.a)
    list(APPEND installed $<INSTALL_PREFIX>/${DELAYED_IMPORTS_INSTALL_DIR}/lib${name}.a)
    list(APPEND archives ${dir}/lib${name}.a ${dir}/${name}_delayload.a)
  endforeach()
  add_custom_target(${target}_delayed_imports DEPENDS ${outputs})
  add_dependencies(${target}_delayed_imports ${L_BINDER})
  add_dependencies(${target} ${target}_delayed_imports)
  target_link_directories(${target} INTERFACE
    $<BUILD_INTERFACE:${dir}> $<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${DELAYED_IMPORTS_INSTALL_DIR}>)
  # Named by path as well, so a regenerated library relinks its programs.
  target_link_libraries(${target} INTERFACE
    "$<BUILD_INTERFACE:${outputs}>" "$<INSTALL_INTERFACE:${installed}>")
  set_property(TARGET ${target} APPEND PROPERTY DELAYED_IMPORT_FILES ${archives})
endfunction()
