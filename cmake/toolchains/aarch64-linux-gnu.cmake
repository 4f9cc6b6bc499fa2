# Cross-compiles for 64-bit ARM Linux, the phone's processor, with Debian's cross compiler against
# the arm64 libraries installed beside the host's (multi-arch: /usr/lib/aarch64-linux-gnu, with
# the headers they share in /usr/include). `scripts/install-deps.sh arm64` installs all of it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Only the arm64 half of the multi-arch tree: libraries and CMake package files under /usr/lib
# resolve through CMAKE_LIBRARY_ARCHITECTURE, pkg-config through the cross wrapper, which reads
# the arm64 .pc files and the architecture-independent ones.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# The arm64 JDK gives the VM the transport links and its test starts; the Java compiler stays the
# host's (see deps_java.cmake).
set(SNIPER_TARGET_JAVA_HOME /usr/lib/jvm/java-17-openjdk-arm64)

# Programs built here run on this machine under the user-mode emulator: the build's generators,
# test discovery and the tests themselves. The arm64 dynamic loader is at its usual place
# (/lib/ld-linux-aarch64.so.1); the library path points it at the arm64 libraries.
find_program(SNIPER_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${SNIPER_QEMU_AARCH64} -E LD_LIBRARY_PATH=/usr/lib/aarch64-linux-gnu:/lib/aarch64-linux-gnu)
