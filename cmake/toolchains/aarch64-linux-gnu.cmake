# 64-bit Arm Linux with Debian's cross compilers (g++-aarch64-linux-gnu).
# The programs are linked statically, so that qemu-aarch64 runs them with no
# Arm libraries installed; the tests run through that emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and headers from the Arm tree only; tools from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# nlohmann-json is headers alone, the same for every processor: this
# machine's package (the cross compiler searches /usr/include last). Named
# alone, so that no other package of this machine, such as its GoogleTest
# built for x86-64, is taken for the Arm one.
set(nlohmann_json_DIR /usr/share/cmake/nlohmann_json)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(TARVELA_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVELA_QEMU_AARCH64})
