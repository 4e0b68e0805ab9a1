#!/usr/bin/env bash
# Lists mutable variables of static storage and fails when there is any: namespace-scope variables
# (named or in an anonymous namespace), static class members and static locals that are neither
# const nor constexpr. Program state belongs to the engine (engine-held state, a system), so that a
# new engine starts afresh. Allowed: handles whose value lives in the live engine or its store
# (Ref and LookupRef singleton fields, StateField, StateEvent, RuntimeGlobal, SocialEvent,
# PersistentInt, PersistentString) and the few process-wide pieces listed below.
# Not seen: a variable initialised with parentheses around anything but literals (`T name(other);`
# reads as a function declaration).
# Usage: tools/check-statics.sh [DIR...]  (default: engine sdk kit game app)
set -euo pipefail
cd "$(dirname "$0")/.."
dirs=("$@")
[ ${#dirs[@]} -eq 0 ] && dirs=(engine sdk kit game app)

# FILE:NAME of the process-wide pieces, each used before, after or beside any one engine.
allowed=(
  engine/core/Engine.cpp:gEngine          # the live engine itself
  engine/core/Engine.cpp:gSharedLock      # guards it for other threads
  engine/core/Engine.cpp:gSerial          # its serial, read by any thread
  engine/core/Engine.cpp:gLastSerial
  engine/core/Time.h:live_                # the live engine's clock, set by the engine
  engine/core/Log.cpp:state               # the log: written by any thread, with or without an engine
  engine/core/BackgroundJob.cpp:running   # threads that may outlive their engine share one cap
  engine/platform/CommitLog.cpp:logFd     # the commit log file the command line opens for the process
  engine/platform/HttpClient.cpp:once     # libcurl's global set-up, once per process
)

found=$(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 awk -v allowed="${allowed[*]}" '
    BEGIN {
      n = split(allowed, list, " ")
      for (i = 1; i <= n; ++i) ok[list[i]] = 1
    }
    FNR == 1 { depth = 0; kind[0] = "namespace"; stmt = ""; start = 0; comment = 0; inRaw = 0; raw = "" }

    # Removes comments and literals (raw strings may span lines), keeping the code around them.
    function clean(line,    out, i, c, d, end) {
      out = ""
      i = 1
      while (i <= length(line)) {
        if (inRaw) {
          end = index(substr(line, i), ")" raw "\"")
          if (!end) return out
          i += end + length(raw) + 1
          inRaw = 0
          out = out "\"\""
          continue
        }
        if (comment) {
          end = index(substr(line, i), "*/")
          if (!end) return out
          i += end + 1
          comment = 0
          continue
        }
        c = substr(line, i, 1)
        d = substr(line, i, 2)
        if (d == "//") return out
        if (d == "/*") { comment = 1; i += 2; continue }
        if (d == "R\"" && substr(line, i - 1, 1) !~ /[A-Za-z0-9_]/) {
          end = index(substr(line, i + 2), "(")
          raw = substr(line, i + 2, end - 1)
          inRaw = 1
          i += end + 2
          continue
        }
        # A quote after a digit separates digits (2\047000).
        if (c == "\"" || (c == "\047" && substr(line, i - 1, 1) !~ /[0-9]/)) {
          for (++i; i <= length(line) && substr(line, i, 1) != c; ++i)
            if (substr(line, i, 1) == "\\") ++i
          out = out c c
          ++i
          continue
        }
        out = out c
        ++i
      }
      return out
    }

    function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); gsub(/[ \t]+/, " ", s); return s }

    # Scope of the innermost brace: namespace, class, block (function bodies) or data (initialisers,
    # enumerators).
    function opener(s) {
      if (s ~ /(^|[^A-Za-z0-9_])namespace([^A-Za-z0-9_]|$)/ || s ~ /^extern ""$/) return "namespace"
      if (s ~ /(^|[^A-Za-z0-9_])enum([^A-Za-z0-9_]|$)/) return "data"
      if (s ~ /(^|[^A-Za-z0-9_])(class|struct|union)([^A-Za-z0-9_]|$)/ && s !~ /[=(]/) return "class"
      if (s ~ /=/ || s ~ /(^|[^A-Za-z0-9_:>])return([^A-Za-z0-9_]|$)/) return "data"
      if (declarator(s) != "") return "data"
      return "block"
    }

    # Whether every argument in the list is a literal.
    function literals(args,    n, parts, i) {
      n = split(args, parts, ",")
      for (i = 1; i <= n; ++i)
        if (trim(parts[i]) !~ /^(-?[0-9][0-9.xXa-fA-FuUlL]*|""|\047\047|true|false|nullptr)$/) return 0
      return n > 0
    }

    # The name a variable declaration declares, or "" when s is no variable declaration.
    function declarator(s,    t) {
      t = s
      sub(/=.*/, "", t)
      while (gsub(/<[^<>]*>/, "", t)) {}
      t = trim(t)
      # `T name(0)`: parentheses holding only literals initialise a variable.
      if (match(t, /\([^()]*\)$/) && literals(substr(t, RSTART + 1, RLENGTH - 2))) t = trim(substr(t, 1, RSTART - 1))
      if (t ~ /[()]/ || t ~ /(^|[^A-Za-z0-9_])(operator|using|typedef|template|friend|class|struct|union|enum|namespace|static_assert|concept|return|goto|case|delete|new|throw|co_return|co_await|co_yield)([^A-Za-z0-9_]|$)/) return ""
      sub(/[ \t]*\[[^]]*\]$/, "", t)
      if (t !~ /^[A-Za-z_][A-Za-z0-9_:]*([ *&]+[A-Za-z_][A-Za-z0-9_:]*)*[ *&]+[A-Za-z_][A-Za-z0-9_]*$/) return ""
      sub(/.*[ *&]/, "", t)
      return t
    }

    # Whether the variable t declares is a pointer (`const char* name`: the pointer may change).
    function pointer(t) {
      sub(/=.*/, "", t)
      while (gsub(/<[^<>]*>/, "", t)) {}
      return trim(t) ~ /\* ?[A-Za-z_][A-Za-z0-9_]*( ?\[[^]]*\])?$/
    }

    # Reports s when it defines a mutable variable with static storage in a scope of kind k.
    function check(s, k, line,    t, name, specifiers, handle) {
      s = trim(s)
      sub(/^(public|private|protected) ?: ?/, "", s)
      sub(/^\[\[[^]]*\]\] ?/, "", s)
      if (s == "") return
      specifiers = ""
      t = s
      while (match(t, /^(static|inline|thread_local|extern|constinit|mutable) /)) {
        specifiers = specifiers " " substr(t, 1, RLENGTH - 1)
        t = substr(t, RLENGTH + 1)
      }
      if (k == "class" && specifiers !~ / static/) return
      if (k == "block" && specifiers !~ / (static|thread_local)/) return
      if (specifiers ~ / extern/ && s !~ /=/) return
      if (t ~ /^constexpr([^A-Za-z0-9_]|$)/ || t ~ /[*&] ?const [A-Za-z_][A-Za-z0-9_]*( ?[=[]|$)/) return
      if (t ~ /^const([^A-Za-z0-9_]|$)/ && !pointer(t)) return
      name = declarator(t)
      if (name == "") return
      handle = "^((engine|::engine)::)?(Ref|LookupRef|StateField|StateEvent|RuntimeGlobal|SocialEvent)<|^(PersistentInt|PersistentString) "
      if (t ~ handle) return
      if ((FILENAME ":" name) in ok) return
      print FILENAME ":" line ": " name
    }

    {
      if (!inRaw && !comment && $0 ~ /^[ \t]*#/) next
      line = clean($0)
      for (i = 1; i <= length(line); ++i) {
        c = substr(line, i, 1)
        if (c ~ /[^ \t]/ && trim(stmt) == "") start = FNR
        if (c == ";") {
          if (kind[depth] != "data") check(stmt, kind[depth], start)
          stmt = ""
        } else if (c == "{") {
          s = trim(stmt)
          if (kind[depth] == "data") {
            k = "data"
          } else if (kind[depth] == "block") {
            # Inside a body every brace opens a block (lambdas too), except the initialiser of a static local.
            k = s ~ /^(static|thread_local) / ? "data" : "block"
            if (k == "data") check(stmt, "block", start)
          } else {
            k = opener(s)
            if (k == "data") check(stmt, kind[depth], start)
          }
          kind[++depth] = k
          stmt = ""
        } else if (c == "}") {
          if (depth > 0) --depth
          stmt = ""
        } else {
          stmt = stmt c
        }
      }
      stmt = stmt " "
    }')
if [ -n "$found" ]; then
  echo "Mutable variables of static storage outside the engine-held state:"
  printf '%s\n' "$found"
  exit 1
fi
echo "check-statics: no mutable static storage outside the engine-held state"
