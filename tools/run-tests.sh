#!/usr/bin/env bash
# Runs every test: starts a throwaway PostgreSQL server on a Unix socket for
# the storage tests (when the server programs are installed) and a throwaway
# CUPS server for the printing tests (tools/test-cups.sh), then ctest.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
# Installs what is missing and brings the build up to date first (both are
# quick when there is nothing to do).  SUITE_BUILD names another build
# folder, already built by its caller (tools/coverage.sh), to test instead.
build="${SUITE_BUILD:-}"
if [ -z "$build" ]; then
  "$top/tools/install-deps.sh"
  "$top/tools/build.sh"
  build="$top/build"
fi
pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)"
pgdir=""
. "$top/tools/test-cups.sh"
cleanup() {
  stop_test_cups
  if [ -n "$pgdir" ]; then
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$pgbin/pg_ctl" -D "$pgdir/data" -m immediate stop >/dev/null 2>&1 || true
    else "$pgbin/pg_ctl" -D "$pgdir/data" -m immediate stop >/dev/null 2>&1 || true; fi
    rm -rf "$pgdir"
  fi
}
trap cleanup EXIT
if [ -z "${SUITE_TEST_PG:-}" ] && [ -n "$pgbin" ] && [ -x "$pgbin/initdb" ]; then
  pgdir="$(mktemp -d /tmp/suite-pg.XXXXXX)"
  chmod 755 "$pgdir"
  as=()
  user="$(id -un)"
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$pgdir"; as=(runuser -u postgres --); user=postgres; fi
  "${as[@]}" "$pgbin/initdb" -D "$pgdir/data" -A trust -U "$user" >/dev/null
  "${as[@]}" "$pgbin/pg_ctl" -D "$pgdir/data" -w -l "$pgdir/log" \
      -o "-k $pgdir -c listen_addresses='' -c fsync=off -c max_connections=200" start >/dev/null
  export SUITE_TEST_PG="host=$pgdir user=$user dbname=postgres"
fi
if [ -n "${CI:-}" ] && [ -z "${SUITE_TEST_PG:-}" ]; then
  echo "no PostgreSQL server for the storage tests" >&2
  exit 1
fi
start_test_cups
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
