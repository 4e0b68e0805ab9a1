#!/usr/bin/env bash
# A whole social session through the shipped login scene against the kit server (login in the
# permissions dialog, the name and picture, the friends screen, a share), then looks for the access
# token the session was given everywhere it must not be: the program's log, the kit server's
# request log, the analytics events the collector received and every file the program wrote
# except its session file. (SocialSdkTest checks the texts on screen.)
#   SocialTokenLeak.sh SOURCE HAULER KITSERVER WORK
set -euo pipefail
source_dir=$1 hauler=$2 kitserver=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
cat > "$work/session.txt" <<SCRIPT
wait-until scene == LoginScene timeout 20
click PrivacyPolicy
click UserAgreement
click Facebook
wait-until field Social.dialog == true timeout 5
click SocialLoginAccept
wait-until state == Menu timeout 20
wait-until field Social.picture == 128x128 timeout 5
click ShareGame
wait-until field Social.lastShare contains Success timeout 5
click Friends
wait-until field Friends.count == 3 timeout 10
click FriendsClose
wait-until field Analytics.queued == 0 timeout 30
quit
SCRIPT
# The session ends signed in, so its file still holds the token to look for.
cat > "$work/collect.py" <<'PY'
import sys, urllib.request
with urllib.request.urlopen(sys.argv[1]) as r:
    sys.stdout.write(r.read().decode())
PY
"$kitserver" --port 0 --graph "$source_dir/tests/scenarios/kit-data/friends_graph.json" --run bash -c \
  "'$hauler' --headless --data-dir '$work/data' --script '$work/session.txt' --set KitServer.baseURL=http://127.0.0.1:{port} \
     > '$work/stdout' 2> '$work/stderr' && python3 '$work/collect.py' http://127.0.0.1:{port}/analytics > '$work/analytics.json'" \
  2> "$work/server.log" || { cat "$work/stdout" "$work/stderr" "$work/server.log" >&2; exit 1; }

token=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["access_token"])' "$work/data/social_session.json")
[ ${#token} -ge 16 ] || { echo "no access token in the session file" >&2; exit 1; }
python3 -c 'import json, sys; sys.exit(0 if json.load(open(sys.argv[1]))["events"] else 1)' "$work/analytics.json" ||
  { echo "the collector received no events" >&2; exit 1; }
grep -q "GET /graph/me/friends" "$work/server.log" || { echo "the server saw no friends request" >&2; exit 1; }
leaks=$(grep -rlF -- "$token" "$work/stdout" "$work/stderr" "$work/server.log" "$work/analytics.json" "$work/data" \
  | grep -v '/social_session.json$' || true)
if [ -n "$leaks" ]; then
  echo "the access token appears in:" >&2
  echo "$leaks" >&2
  exit 1
fi
echo "the access token stays in the session file"
