# Cross-compiling for 64-bit ARM Linux with Debian's cross compiler, against the arm64 libraries
# that Debian's multiarch installs in /usr/lib/aarch64-linux-gnu. The programs run here under
# qemu-aarch64, and CTest runs the tests through it. Linked statically (ORTHOPLOT_STATIC), they need
# nothing of the target's installed:
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/aarch64-linux-gnu.cmake -DORTHOPLOT_STATIC=ON
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# pkg-config sees the target's .pc files, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
