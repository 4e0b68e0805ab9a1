#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs when any is missing. As root it runs apt-get;
# otherwise it prints the exact command to run and stops.
set -euo pipefail
PACKAGES=(cmake ninja-build g++ clang-14 libclang-rt-14-dev pkgconf libsdl2-dev libsdl2-ttf-dev
  libsdl2-mixer-dev libsdl2-image-dev libstb-dev libepoxy-dev libglm-dev libgl1-mesa-dri libegl-dev
  libegl-mesa0 xvfb xauth fonts-dejavu-core libbullet-dev libsqlite3-dev sqlite3 libcurl4-openssl-dev
  libcpp-httplib-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev dpkg-dev python3)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
cmd="apt-get update && apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${missing[@]}"
else
  echo "missing Debian packages; run as root:"
  echo "  sudo sh -c '$cmd'"
  exit 1
fi
