#!/usr/bin/env bash
# Installs the Debian packages the build and the tests use. Safe to run again: it asks apt only
# for what is missing, and does nothing at all when everything is there.
#
# `install-deps.sh arm64` adds what the phone-processor build needs on top: the arm64 cross
# compiler, the user-mode emulator that runs its test programs, and the arm64 variants of every
# library the game links, installed beside the host's ones (Debian's multi-arch).
set -euo pipefail

arm64=0
case "${1:-}" in
  "") ;;
  arm64) arm64=1 ;;
  *) echo "usage: $0 [arm64]" >&2; exit 2 ;;
esac

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache git lld
  # libraries the engine links
  nlohmann-json3-dev libglm-dev libsqlite3-dev libspdlog-dev libfmt-dev libcli11-dev libtweeny-dev
  libopenal-dev libsndfile1-dev
  # downloads by address (advertisement pictures, asset bundles)
  libcurl4-openssl-dev
  # physics and navigation
  libbullet-dev librecast-dev
  # window, drawing, pictures, input and the overlay
  libsdl2-dev libepoxy-dev libstb-dev libimgui-dev libfreetype-dev libfontconfig-dev
  fonts-dejavu-core fonts-wqy-microhei
  # Mesa's software renderer behind EGL, for render tests and screenshots with no display
  libgl1-mesa-dri libegl1 libgles2
  # the phone's transport over JNI, built and tested against a real JVM
  openjdk-17-jdk-headless
  # tests and benchmarks; clang and its libFuzzer runtime for the fuzz targets
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
)

# The arm64 build: header-only libraries are shared with the host; everything with compiled code
# (including libstb, libimgui and librecast, whose headers sit beside their libraries) comes in
# its arm64 variant. The JDK's arm64 variant gives the VM the transport's test starts.
if [ "$arm64" -eq 1 ]; then
  packages+=(crossbuild-essential-arm64 qemu-user-static)
  for p in libsqlite3-dev libspdlog-dev libfmt-dev libopenal-dev libsndfile1-dev libbullet-dev \
      librecast-dev libsdl2-dev libepoxy-dev libstb-dev libimgui-dev libfreetype-dev \
      libfontconfig-dev libgl1-mesa-dri libegl1 libgles2 libgtest-dev libgmock-dev \
      openjdk-17-jdk-headless libcurl4-openssl-dev; do
    packages+=("$p:arm64")
  done
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
if [ "$arm64" -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
