// What std::terminate does in win32skin.dll: end the process, printing
// nothing.
//
// The DLL carries its own copy of the C++ runtime, linked statically, and
// that copy serves the DLL's code alone: no C++ type crosses the C
// interface and every call is guarded, so no exception of the DLL should
// ever reach terminate. The runtime's default handler prints the exception's
// demangled type name first, which brings the runtime's demangler and
// formatted printing (some 75 KB) into the DLL for a message nobody sees.
//
// Compiled into the DLL only, never into the static library `skin`: linked
// into a program, these definitions would replace the handler of the
// program's own runtime, and what ends a program is the program's choice.

#include <cstdlib>
#include <exception>

namespace __cxxabiv1 {

// The handler std::terminate calls until set_terminate installs another (the
// runtime defines it in eh_term_handler.cc; this definition takes its place).
std::terminate_handler __terminate_handler = std::abort;

}  // namespace __cxxabiv1

namespace __gnu_cxx {

// set_terminate(nullptr) falls back to the runtime's printing handler by this
// name, so the runtime's own definition, and the demangler with it, would be
// linked after all.
void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
