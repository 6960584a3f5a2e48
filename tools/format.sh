#!/usr/bin/env bash
# Checks that the project's C++ sources are as clang-format (the root
# .clang-format) writes them, and names every file it would change.
#   tools/format.sh           check: exits 1 when a file would change
#   tools/format.sh --fix     rewrites those files in place
#   tools/format.sh FILE...   only these files (with or without --fix)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
cf="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$cf" ]; then
  echo "clang-format is not installed (Debian package clang-format)" >&2
  exit 2
fi
if (($#)); then files=("$@")
else mapfile -t files < <(git ls-files -- '*.cpp' '*.h' | grep -E '^(shared|hr|fleet|tests|tools|bench)/'); fi
if ((fix)); then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$cf" -i --style=file
  exit 0
fi
bad="$(printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$cf" --dry-run --style=file 2>&1 \
        | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)"
if [ -n "$bad" ]; then
  echo "these files are not as tools/format.sh --fix would write them:" >&2
  echo "$bad" >&2
  exit 1
fi
echo "format: ${#files[@]} files as clang-format writes them"
