#!/usr/bin/env bash
# Runs every content generator on a copy of tools/ and content/ and fails when the output differs
# from the files in the repository: generated files are changed through their generator, never
# by hand, and a changed generator comes with its output.
set -euo pipefail
cd "$(dirname "$0")/.."
export PYTHONDONTWRITEBYTECODE=1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r tools content "$tmp/"
generators=(
  tools/menugen/make_language_table.py
  tools/menugen/make_menu_scene.py
  tools/menugen/make_login_scene.py
  tools/gamegen/make_ingame_screens.py
  tools/levels/make_levels.py
  tools/adgen/make_ad_creatives.py
)
for g in "${generators[@]}"; do
  python3 "$tmp/$g" >/dev/null
done
if ! diff -r content "$tmp/content" >"$tmp/diff" || ! diff -r tools "$tmp/tools" >>"$tmp/diff"; then
  echo "Generated files differ from what their generators write (regenerate and commit them):"
  grep -E '^(diff|Only in)' "$tmp/diff" | sed "s|$tmp/|(generated) |g"
  exit 1
fi
echo "check-generated: ${#generators[@]} generators reproduce the repository's files"
