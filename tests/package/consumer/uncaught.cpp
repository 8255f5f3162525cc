// A C++ program that uses the C interface and then leaves an exception
// uncaught: it must still end abnormally, telling what was thrown.
#include <stdexcept>

#include <win32skin.h>

int main() {
    int version = 0;
    if (win32skin_get_version(&version) != WIN32SKIN_OK) return 2;
    throw std::runtime_error("left uncaught");
}
