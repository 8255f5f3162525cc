# How the engine's own sources are compiled. Everything here stays on the
# engine's targets (PRIVATE): a program that links the engine compiles its
# own sources with its own Windows-header settings (_WIN32_WINNT, WINVER,
# NOMINMAX...), and the engine's public headers take any of them.
function(win32skin_engine_target target)
  target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  # A section per function and datum, so a program linked with
  # -Wl,--gc-sections drops what it can. (MinGW's linker keeps every
  # function an object's unwind tables name, so in practice a program keeps
  # each object of the engine it pulls in whole.)
  # A Release engine is compiled for size: it goes into every program that
  # links it, and nearly all its time is spent in GDI+ and the system, not in
  # its own code. The few sources whose loops run over every pixel of a paint
  # are compiled for speed instead (win32skin_fast_sources).
  target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections $<$<CONFIG:Release>:-Os>)
endfunction()

# win32skin_fast_sources(<source>...): sources of the current folder's engine
# targets that a Release build optimises for speed (-O2) rather than size.
function(win32skin_fast_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS $<$<CONFIG:Release>:-O2>)
endfunction()
