#!/usr/bin/env bash
# Builds the Debian package: a Release build in build-package/, then CPack. Prints the .deb's path.
# Install it with: sudo apt-get install ./build-package/hauler_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DHAULER_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build build-package --target hauler hauler_sounds
(cd build-package && cpack -G DEB >/dev/null)
ls "$PWD"/build-package/hauler_*.deb
