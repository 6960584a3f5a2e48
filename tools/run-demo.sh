#!/usr/bin/env bash
# Builds the programs (only them), makes a demo data folder
# under ./demo when there is none, and starts vistra on it.
#   tools/run-demo.sh            the demo company, nobody logs in
#   DEMO=/path tools/run-demo.sh another folder
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build"
demo="${DEMO:-$top/demo}"
# Only the programs it runs, not the tests and benchmarks (the fleet
# program too once the build has it); both steps are quick when there is
# nothing to do.
targets=(vistra newdata)
grep -rqs --include=CMakeLists.txt 'add_executable(vodu[ )]' "$top/fleet" && targets+=(vodu)
"$top/tools/install-deps.sh"
"$top/tools/build.sh" "${targets[@]}"
if [ ! -f "$demo/vistra/kolvera.ini" ]; then
  "$build/tools/newdata" --demo "$demo"
fi
cd "$demo/vistra"
exec "$build/hr/vistra" "$@"
