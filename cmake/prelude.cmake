# Included before project(). A build inside the source tree would mix what it makes with the
# sources, which the lint targets read by their folders.
if(CMAKE_SOURCE_DIR STREQUAL CMAKE_BINARY_DIR)
    message(FATAL_ERROR "Build in a folder of its own, for example: "
                        "cmake -S . -B build (remove the CMakeCache.txt and CMakeFiles/ just made)")
endif()
