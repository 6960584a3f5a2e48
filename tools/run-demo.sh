#!/usr/bin/env bash
# Builds the programs when they are not built yet, makes a demo data folder
# under ./demo when there is none, and starts vistra on it.
#   tools/run-demo.sh            the demo company, nobody logs in
#   DEMO=/path tools/run-demo.sh another folder
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build"
demo="${DEMO:-$top/demo}"
if [ ! -x "$build/hr/vistra" ] || [ ! -x "$build/tools/newdata" ]; then
  "$top/tools/install-deps.sh"
  "$top/tools/build.sh"
fi
if [ ! -f "$demo/vistra/kolvera.ini" ]; then
  "$build/tools/newdata" --demo "$demo"
fi
cd "$demo/vistra"
exec "$build/hr/vistra" "$@"
