#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-san/ and runs the whole suite there (SQLite and PostgreSQL, as
# tools/run-tests.sh does).  The first report of either sanitizer stops that
# test and fails it.  Slow: a build of its own, unoptimised, and every test
# at a few times its usual time, so it is not part of CI.
#   tools/sanitize.sh              build, then the whole suite
#   tools/sanitize.sh -R Storage   build, then only the tests ctest selects
# SANITIZE_JOBS sets the build's jobs (5 unless told); SANITIZE_TARGETS
# names the only targets to build (with -R for their tests), and
# SANITIZE_TESTS=0 stops after the build.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
b="$top/build-san"
"$top/tools/install-deps.sh"
export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1 CCACHE_COMPILERCHECK=content
flags="-O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S "$top" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
supp="$top/tools/sanitize"
# Leaks are not looked for yet: some window tests still leave objects of
# theirs (timers, processes, windows) undeleted at their end.
export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1:suppressions=$supp/asan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
if [ -n "${SANITIZE_TARGETS:-}" ]; then
  cmake --build "$b" -j"${SANITIZE_JOBS:-5}" --target $SANITIZE_TARGETS
else
  cmake --build "$b" -j"${SANITIZE_JOBS:-5}"
fi
[ "${SANITIZE_TESTS:-1}" = 0 ] && exit 0
SUITE_BUILD="$b" "$top/tools/run-tests.sh" --timeout 3000 "$@"
