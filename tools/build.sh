#!/usr/bin/env bash
# Configures and builds into build/ with Ninja and ccache: everything, or
# only the targets named.
#   tools/build.sh                 everything (programs, tests, benchmarks)
#   tools/build.sh vistra newdata  those two and what they link
# A compiler warning in the project's own sources fails the build (and CI
# with it).  The objects that warned are removed, so the next build compiles
# them again and shows the warning again until it is mended.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
export CCACHE_BASEDIR="$top"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_COMPILERCHECK=content
# Debug info would put the build folder into every cache key, so a second
# checkout of the tree could reuse nothing from the first.
export CCACHE_NOHASHDIR=1
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
rc=0
if (($#)); then cmake --build "$top/build" --target "$@" 2>&1 | tee "$log" || rc=$?
else cmake --build "$top/build" 2>&1 | tee "$log" || rc=$?; fi
# Ninja prints each step's line before the compiler's output: a warning
# belongs to the object of the last "Building" line above it.
warned="$(awk '
  /^\[[0-9]+\/[0-9]+\] Building [A-Z]+ object / { obj = $5 }
  /^\.\.\/(shared|hr|fleet|tools|tests|bench)\/.*: warning: / { if (obj != "") print obj }
' "$log" | sort -u)"
if [ -n "$warned" ]; then
  echo "compiler warnings in the project's own code: the build fails" >&2
  (cd "$top/build" && rm -f $warned)
  exit 1
fi
exit $rc
