#!/usr/bin/env bash
# Frame times of the real program drawn in a window on SDL's offscreen driver, from the first
# scene through the menu into the heaviest level (driven to its end) and back to the menu, on a
# fresh data folder. Usage: tools/frame-report/run.sh [REPORT.json] [BUILD_DIR]
# Prints the summary line; the JSON report has the same figures per scene.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
report="${1:-frame-report.json}"
build="${2:-$here/../../build}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
  "$build/hauler" --data-dir "$data" --script "$here/route.txt" --frame-report "$report" 2>/dev/null |
  grep '^frame report '
