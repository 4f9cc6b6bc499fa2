#!/usr/bin/env bash
# Installs the Debian packages the build and the tests use. Safe to run again: it asks apt only
# for what is missing, and does nothing at all when everything is there.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache git
  # libraries the engine links
  nlohmann-json3-dev libglm-dev libsqlite3-dev libspdlog-dev libfmt-dev libcli11-dev libtweeny-dev
  libopenal-dev libsndfile1-dev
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
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
