#!/usr/bin/env bash
# Builds everything with function coverage into build-cov/, runs the tests
# but the window walks and lists each procedure that no test ran
# (tools/coverage-procedures.py).  The walks open every window of both
# programs, so they would count a procedure as run that no test uses as a
# clerk would.  Slow: a build of its own, unoptimised, and the whole suite.
#   tools/coverage.sh            build, test, list
#   tools/coverage.sh --list     list again from the last run's counts
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
b="$top/build-cov"
if [ "${1:-}" != "--list" ]; then
  "$top/tools/install-deps.sh"
  export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1 CCACHE_COMPILERCHECK=content
  cmake -S "$top" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
      -DCMAKE_CXX_FLAGS="--coverage -O0 -g0" -DCMAKE_EXE_LINKER_FLAGS="--coverage -Wl,--strip-debug" \
      -DCMAKE_SHARED_LINKER_FLAGS="--coverage" -DCMAKE_MODULE_LINKER_FLAGS="--coverage" >/dev/null
  cmake --build "$b"
  find "$b" -name '*.gcda' -delete
  # A failing test still leaves its counts: the list is made either way.
  SUITE_BUILD="$b" "$top/tools/run-tests.sh" -E 'WindowFit|TheReadmeListsEveryEntryThatIsNotBuilt' || echo "some tests failed" >&2
fi
python3 "$top/tools/coverage-procedures.py" "$b" "$top"
