#!/usr/bin/env bash
# Configures and builds into build/ with Ninja and ccache: everything, or
# only the targets named.
#   tools/build.sh                 everything (programs, tests, benchmarks)
#   tools/build.sh vistra newdata  those two and what they link
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
export CCACHE_BASEDIR="$top"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_COMPILERCHECK=content
# Debug info would put the build folder into every cache key, so a second
# checkout of the tree could reuse nothing from the first.
export CCACHE_NOHASHDIR=1
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if (($#)); then cmake --build "$top/build" --target "$@"
else cmake --build "$top/build"; fi
