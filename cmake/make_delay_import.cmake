# Build-time script: turns an installed import library into one whose
# functions are bound on their first call (delayed loading), and writes the
# small linker script that programs link in its place.
#   -DIMPORT_LIBRARY=<installed lib<name>.a> -DDLL=<name.dll> -DNAME=<name>
#   -DOUT_DIR=<dir> -DNM=<nm> -DDLLTOOL=<dlltool> -DOBJCOPY=<objcopy>
#   -DBINDER=<archive of the binding function, named without a folder>
#   -DCALLED_BY_NAME=ON when the platform header declares the functions
#    without dllimport (see the end)
execute_process(COMMAND ${NM} -g --defined-only ${IMPORT_LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot list ${IMPORT_LIBRARY}")
endif()
# Every function the import library offers has an "__imp_" pointer; what
# follows that prefix is the symbol programs call.
string(REGEX MATCHALL "__imp_[^\r\n ]+" pointers "${symbols}")
list(REMOVE_DUPLICATES pointers)
if(NOT pointers)
  message(FATAL_ERROR "no functions found in ${IMPORT_LIBRARY}")
endif()
set(def "LIBRARY ${DLL}\nEXPORTS\n")
set(functions "")
foreach(pointer IN LISTS pointers)
  string(SUBSTRING "${pointer}" 6 -1 function)
  # The definition file names functions without the one leading underscore
  # that 32-bit symbols carry; any further ones belong to the name itself
  # ("_TrackMouseEvent"). A regex anchored with ^ would strip them all.
  string(SUBSTRING "${function}" 1 -1 exported)
  string(APPEND def "${exported}\n")
  string(APPEND functions " \"${function}\"")
endforeach()
file(WRITE ${OUT_DIR}/${NAME}.def "${def}")
set(archive ${OUT_DIR}/${NAME}_delayload.a)
file(REMOVE ${archive})
execute_process(COMMAND ${DLLTOOL} --input-def ${OUT_DIR}/${NAME}.def --dllname ${DLL} --kill-at
                        --output-delaylib ${archive}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dlltool failed for ${DLL}")
endif()
# The stubs bind through the engine's own function, which takes the library
# from System32 (gdiplus/system_library_binding.c), instead of the runtime's
# helper, which would search the program's folder first.
execute_process(COMMAND ${OBJCOPY} --redefine-sym ___delayLoadHelper2@8=_Win32SkinBindSystemLibrary@8 ${archive}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objcopy failed for ${DLL}")
endif()
# The linker drops the code of an import stub that nothing calls by name, and
# a call through a "__imp_" pointer (a function declared dllimport) does not
# count; the pointer of a delayed import starts out aiming into that code.
# Naming every stub keeps them all. Where the platform header declares the
# functions without dllimport (GDI+'s flat API), every call and every
# address taken names the stub, so nothing is named here and a program keeps
# only the stubs of the functions it uses.
# The archive is named without a folder: the linker looks for it on the
# library path, where it lies beside this script both in the build and in an
# installed package.
set(keep "EXTERN(${functions})\n")
if(CALLED_BY_NAME)
  set(keep "")
endif()
file(WRITE ${OUT_DIR}/lib${NAME}.a
  "/* ${DLL}, bound on first use from the system folder. Generated. */\n${keep}INPUT(${NAME}_delayload.a ${BINDER})\n")
