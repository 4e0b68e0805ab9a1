#!/usr/bin/env bash
# Lists classes, structs and enums defined at global namespace scope in more than one file and fails
# when there is any: two global types of one name linked into one program break the
# one-definition rule, and the linker keeps whichever member functions it meets first.
# Usage: tools/check-class-names.sh [DIR...]  (default: every source folder of the repository)
set -euo pipefail
cd "$(dirname "$0")/.."
dirs=("$@")
[ ${#dirs[@]} -eq 0 ] && dirs=(engine sdk kit game app tools tests bench fuzz)
existing=()
for d in "${dirs[@]}"; do [ -d "$d" ] && existing+=("$d"); done
found=$(find "${existing[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 awk '
    FNR == 1 { depth = 0 }
    {
      line = $0
      gsub(/\/\/.*$/, "", line)                       # line comments
      gsub(/"([^"\\]|\\.)*"/, "\"\"", line)           # string literals
      gsub(/'\''([^'\''\\]|\\.)*'\''/, "0", line)     # character literals
      if (depth == 0 && match(line, /^(class|struct|union|enum( class| struct)?)[ \t]+(\[\[[^]]*\]\][ \t]+)?[A-Za-z_][A-Za-z0-9_]*/)) {
        head = substr(line, RSTART, RLENGTH)
        rest = substr(line, RSTART + RLENGTH)
        n = split(head, words, /[ \t]+/)
        name = words[n]
        # a definition, not a declaration or a specialisation of a template declared elsewhere
        if (rest !~ /^[ \t]*</ && rest !~ /^[ \t]*;/ && (rest ~ /\{/ || rest ~ /:/ || rest ~ /final/ || rest ~ /^[ \t]*$/))
          print name "\t" FILENAME
      }
      opens = gsub(/\{/, "{", line)
      closes = gsub(/\}/, "}", line)
      depth += opens - closes
      if (depth < 0) depth = 0
    }' | sort -u)
dups=$(printf '%s\n' "$found" | cut -f1 | uniq -d)
if [ -n "$dups" ]; then
  echo "Types defined at global namespace scope in more than one file:"
  for name in $dups; do
    echo "$name:"
    printf '%s\n' "$found" | awk -F'\t' -v n="$name" '$1 == n { print "  " $2 }'
  done
  exit 1
fi
echo "check-class-names: $(printf '%s\n' "$found" | cut -f1 | sort -u | wc -l) global types, none defined twice"
