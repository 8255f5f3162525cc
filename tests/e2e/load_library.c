/* Loads the library named on the command line; exit code 0 when it loaded. */
#include <windows.h>

int main(int argc, char** argv) {
    return argc == 2 && LoadLibraryA(argv[1]) ? 0 : 1;
}
