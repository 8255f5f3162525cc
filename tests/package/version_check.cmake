# Asks an installed package's version file what find_package would ask it.
#   cmake -DFILE=<...ConfigVersion.cmake> -DREQUESTED=<x.y> -P version_check.cmake
set(PACKAGE_FIND_VERSION ${REQUESTED})
string(REGEX MATCH "^[0-9]+" PACKAGE_FIND_VERSION_MAJOR "${REQUESTED}")
include(${FILE})
message("version=${PACKAGE_VERSION} compatible=${PACKAGE_VERSION_COMPATIBLE}")
