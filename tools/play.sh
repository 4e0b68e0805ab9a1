#!/usr/bin/env bash
# Installs what is missing, builds and starts the game with the kit server beside it for as long
# as the game runs (configuration, time, connectivity probe, ad creatives, house-ad files), so the
# whole service kit is online. --offline starts the game alone; --port N runs the kit server on
# port N instead of 8750 (when that one is taken). Other arguments go to hauler.
set -euo pipefail
cd "$(dirname "$0")/.."
offline=0
port=8750
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --offline) offline=1 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    *) args+=("$1") ;;
  esac
  shift
done
case "$port" in ''|*[!0-9]*) echo "play.sh: --port needs a number" >&2; exit 2 ;; esac
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target hauler kit-server
if [ "$offline" -eq 1 ]; then
  exec build/hauler ${args[@]+"${args[@]}"}
fi
# The settings' kit addresses are built on KitServer.baseURL; the server stops when the game ends.
exec build/tools/kit-server/kit-server --port "$port" --quiet --config content/BaseData.txt \
  --files tools/kit-server/files --graph tools/kit-server/graph.json \
  --graph-dir build/kit-server-graph --run build/hauler --set "KitServer.baseURL=http://127.0.0.1:$port" \
  ${args[@]+"${args[@]}"}
