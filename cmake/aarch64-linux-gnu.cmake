# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu) against the
# libraries of dpkg's arm64 architecture (libbullet-dev:arm64 and so on, under /usr/lib/aarch64-linux-gnu).
# The build's own programs (test discovery, the tests, the sound generator) run under the user-mode
# emulator, called directly: no binfmt registration is needed. They run on the arm64 C library that those
# libraries come with (libc6:arm64, /lib/ld-linux-aarch64.so.1), not on the cross compiler's copy under
# /usr/aarch64-linux-gnu (`-L`), with which this emulator hangs at a program's first thread.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

find_program(GARDEN_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${GARDEN_QEMU_AARCH64}")
