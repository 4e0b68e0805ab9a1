#!/usr/bin/env bash
# Measures the slowest frame of the start-up with the largest files a download may have: the
# start-up house ad's picture and the more-games set at 4096x4096 (JPEGs just under the 8 MiB
# byte cap, PNG icons), written by hauler-housegen --largest, served by kit-server on loopback.
# Two starts on one data folder: the first downloads and checks every file, the second shows the
# start-up ad from its stored picture, closes it, shows the menu icon and opens the carousel with
# every page's picture. The same two starts with the repository's files are the floor of the
# same run. Rendering runs (SDL offscreen driver), so texture uploads count.
# Usage: tools/startup-frames.sh [BUILD_DIR]   (default build); exits 1 when a frame of the
# largest files took 700 ms or more.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
limit_ms=700
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
echo '{"version": {"armv7": "1.0", "x86": "1.0"}, "MenuAds": [0]}' >"$work/config.json"
cat >"$work/first.txt" <<'SCRIPT'
wait-until field VantrelAdHandler_Vantrel.isIntialized == true timeout 30
wait 2
click MenuAdClose
wait-until scene == MenuScene timeout 30
wait-until field MiniMoreGames.count == 4 timeout 60
wait 1
dump field App.longestFrame
SCRIPT
cat >"$work/second.txt" <<'SCRIPT'
wait-until active MenuAd == true timeout 30
click MenuAdClose
wait-until scene == MenuScene timeout 30
wait-until active SliderMenuAdIcon == true timeout 30
click SliderMenuAdIcon
wait-until field SliderView_Vantrel.pictures == 4 timeout 30
wait 1
dump field App.longestFrame
SCRIPT

# Prints the slowest frame (ms) of one start with files from $1 on data folder $2, script $3.
start() {
  "$build/tools/kit-server/kit-server" --port 0 --quiet --config "$work/config.json" --files "$1" \
    --run "$build/hauler" --data-dir "$2" --script "$3" --set 'KitServer.baseURL=http://127.0.0.1:{port}' 2>/dev/null |
    sed -n 's/.*"probe":"field App.longestFrame","actual":"\([0-9.]*\)".*/\1/p'
}

# Prints the slowest frame of the two starts with the files of $1.
measure() {
  local data="$work/data-$(basename "$1")" a b
  a=$(start "$1" "$data" "$work/first.txt")
  b=$(start "$1" "$data" "$work/second.txt")
  [ -n "$a" ] && [ -n "$b" ] || { echo "a start did not finish (files $1)" >&2; exit 2; }
  awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f\n", (a > b ? a : b) }'
}

cp -r tools/kit-server/files "$work/shipped"
cp -r tools/kit-server/files "$work/largest"
"$build/tools/housegen/hauler-housegen" --largest "$work/largest" >/dev/null
shipped=$(measure "$work/shipped")
largest=$(measure "$work/largest")
awk -v s="$shipped" -v l="$largest" -v limit="$limit_ms" 'BEGIN {
  printf "slowest start-up frame: repository files %.1f ms, largest allowed files %.1f ms (%.2fx), limit %d ms\n", s, l, l / s, limit
  exit (l >= limit) ? 1 : 0 }'
