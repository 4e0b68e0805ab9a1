#!/usr/bin/env bash
# Runs the README's kit-server commands as written (from the source folder, "build/" meaning the
# build folder), with only the automation flags added to the game's command line, and checks that
# start-up went online against that server.
#   ReadmeKitServer.sh SOURCE BUILD WORK run|default-port
# default-port exits 77 (skipped) when something already listens on the README's port 8750.
set -euo pipefail
source_dir=$1 build_dir=$2 work=$3 mode=$4
rm -rf "$work" && mkdir -p "$work"
cat > "$work/online.txt" <<'SCRIPT'
wait-until scene == LoginScene timeout 20
click PrivacyPolicy
click UserAgreement
click Guest
wait-until scene == MenuScene timeout 20
expect field PluginManager.isInternetAvailable == true
expect field ServerDataHandler.isInitilized == true
expect log "reading the packaged copy" == false
expect field VantrelLibHandler_Vantrel.nativeDialogType == NONE
SCRIPT
automation=(--headless --data-dir "$work/data" --script "$work/online.txt")

# The README's command lines: code-block lines that start a built program, comments and a
# trailing "&" removed, "build/" pointing at the build folder.
mapfile -t lines < <(awk '/^```/ { inside = !inside; next } inside && /^build\/(tools\/kit-server\/kit-server|hauler)( |$)/' "$source_dir/README.md")
words_of() {
  local line=${1%%#*}
  line=${line%"${line##*[![:space:]]}"}
  line=${line%&}
  local -n out=$2
  read -r -a out <<< "$line"
  for i in "${!out[@]}"; do [[ ${out[$i]} == build/* ]] && out[$i]=$build_dir/${out[$i]#build/}; done
  return 0
}
pick() { for l in "${lines[@]}"; do [[ $l == *"$1"* ]] && { echo "$l"; return 0; }; done; echo "README: no command with '$1'" >&2; exit 1; }

served() {  # every start-up request reached the server
  for route in /probe /config /time; do
    grep -q "GET $route" "$1" || { echo "the server saw no GET $route" >&2; cat "$1" >&2; exit 1; }
  done
}

cd "$source_dir"
case $mode in
  run)
    words_of "$(pick ' --run ')" cmd
    "${cmd[@]}" "${automation[@]}" 2> "$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
    served "$work/stderr"
    ;;
  default-port)
    if (exec 3<>/dev/tcp/127.0.0.1/8750) 2>/dev/null; then echo "port 8750 is taken; skipped"; exit 77; fi
    words_of "$(pick 'kit-server --config content/BaseData.txt &')" server
    words_of "$(pick 'build/hauler ')" game
    "${server[@]}" 2> "$work/server.log" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do (exec 3<>/dev/tcp/127.0.0.1/8750) 2>/dev/null && break; sleep 0.05; done
    "${game[@]}" "${automation[@]}" || { cat "$work/server.log" >&2; exit 1; }
    served "$work/server.log"
    ;;
esac
