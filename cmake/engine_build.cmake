# How the engine's own sources are compiled. Everything here stays on the
# engine's targets (PRIVATE): a program that links the engine compiles its
# own sources with its own Windows-header settings (_WIN32_WINNT, WINVER,
# NOMINMAX...), and the engine's public headers take any of them.
function(win32skin_engine_target target)
  target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  # A section per function and datum, so a program linked with
  # -Wl,--gc-sections keeps only the part of the engine it reaches.
  target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
endfunction()
