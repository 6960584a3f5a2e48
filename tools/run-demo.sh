#!/usr/bin/env bash
# Builds the programs (only them), makes a demo data folder
# under ./demo when there is none, and starts one of them on it.
#   tools/run-demo.sh            vistra on the demo company, nobody logs in
#   tools/run-demo.sh vodu       the fleet program on the same folder
#   DEMO=/path tools/run-demo.sh another folder
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build"
demo="${DEMO:-$top/demo}"
program=vistra
if [ $# -gt 0 ] && { [ "$1" = vistra ] || [ "$1" = vodu ]; }; then program="$1"; shift; fi
# Only the programs it runs, not the tests and benchmarks; both steps are
# quick when there is nothing to do.
targets=(vistra vodu newdata)
"$top/tools/install-deps.sh"
"$top/tools/build.sh" "${targets[@]}"
if [ ! -f "$demo/vistra/kolvera.ini" ]; then
  "$build/tools/newdata" --demo "$demo"
fi
# A demo folder made before the fleet program had its working folder.
if [ ! -f "$demo/vodu/kolvera.ini" ]; then
  mkdir -p "$demo/vodu"
  cp "$demo/vistra/kolvera.ini" "$demo/vodu/kolvera.ini"
  : > "$demo/vodu/vodum.ini"
fi
cd "$demo/$program"
if [ "$program" = vodu ]; then exec "$build/fleet/vodu" "$@"; fi
exec "$build/hr/vistra" "$@"
