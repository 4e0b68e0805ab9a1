#!/usr/bin/env bash
# Installs what is missing, builds and starts the game with the kit server beside it for as long
# as the game runs (configuration, time, connectivity probe, ad creatives, house-ad files), so the
# whole service kit is online. --offline starts the game alone. Other arguments go to hauler.
set -euo pipefail
cd "$(dirname "$0")/.."
offline=0
args=()
for a in "$@"; do
  if [ "$a" = "--offline" ]; then offline=1; else args+=("$a"); fi
done
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target hauler kit-server
if [ "$offline" -eq 1 ]; then
  exec build/hauler ${args[@]+"${args[@]}"}
fi
# The settings' kit addresses point at port 8750; the server stops when the game ends.
exec build/tools/kit-server/kit-server --port 8750 --quiet --config content/BaseData.txt \
  --files tools/kit-server/files --graph tools/kit-server/graph.json \
  --graph-dir build/kit-server-graph --run build/hauler ${args[@]+"${args[@]}"}
