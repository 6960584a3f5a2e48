# Sourced by run-tests.sh: starts a throwaway CUPS server with a PDF printer
# "suite-pdf" as its default, for the printing tests (as root, when CUPS and
# cups-pdf are installed).  The server lives in a folder of its own and
# answers on its own socket only, so runs side by side do not meet; its PDF
# printer writes into that folder.  cups-pdf reads a queue's settings from
# /etc/cups by the name in its device address, hence a file named after the
# folder there.  Exports CUPS_SERVER and SUITE_TEST_CUPS_PDF (the printer's
# output folder); stop_test_cups ends it.
cupsdir=""
cupspid=""

stop_test_cups() {
  if [ -n "$cupspid" ]; then kill "$cupspid" 2>/dev/null || true; wait "$cupspid" 2>/dev/null || true; fi
  cupspid=""
  if [ -n "$cupsdir" ]; then
    rm -f "/etc/cups/cups-pdf-$(basename "$cupsdir").conf"
    rm -rf "$cupsdir"
  fi
  cupsdir=""
}

start_test_cups() {
  [ -z "${CUPS_SERVER:-}" ] && [ "$(id -u)" -eq 0 ] && [ -x /usr/sbin/cupsd ] && [ -x /usr/lib/cups/backend/cups-pdf ] \
    && [ -d /etc/cups ] || return 0
  cupsdir="$(mktemp -d /tmp/suite-cups.XXXXXX)"
  chmod 755 "$cupsdir"
  mkdir -p "$cupsdir"/{spool,cache,state,log,pdf,tmp}
  chmod 1777 "$cupsdir/tmp"
  {
    echo "Listen $cupsdir/cups.sock"
    echo "LogLevel warn"
    echo "WebInterface No"
    echo "Browsing No"
    echo "DefaultAuthType None"
    echo "<Location />"
    echo "  Order allow,deny"
    echo "  Allow all"
    echo "</Location>"
    echo "<Policy default>"
    echo "  <Limit All>"
    echo "    Order deny,allow"
    echo "  </Limit>"
    echo "</Policy>"
  } > "$cupsdir/cupsd.conf"
  {
    echo "ServerRoot $cupsdir"
    echo "RequestRoot $cupsdir/spool"
    echo "CacheDir $cupsdir/cache"
    echo "StateDir $cupsdir/state"
    echo "TempDir $cupsdir/tmp"
    echo "ServerBin /usr/lib/cups"
    echo "DataDir /usr/share/cups"
    echo "AccessLog $cupsdir/log/access_log"
    echo "ErrorLog $cupsdir/log/error_log"
    echo "PageLog $cupsdir/log/page_log"
    echo "User lp"
    echo "Group lp"
    echo "SystemGroup root"
  } > "$cupsdir/cups-files.conf"
  /usr/sbin/cupsd -f -c "$cupsdir/cupsd.conf" -s "$cupsdir/cups-files.conf" >"$cupsdir/log/cupsd.out" 2>&1 &
  cupspid=$!
  export CUPS_SERVER="$cupsdir/cups.sock"
  local tag
  tag="$(basename "$cupsdir")"
  answers() { LC_ALL=C lpstat -r 2>/dev/null | grep -q "scheduler is running"; }
  for _ in $(seq 100); do
    answers && break
    kill -0 "$cupspid" 2>/dev/null || break
    sleep 0.1
  done
  if answers && printf 'Out %s\nLabel 2\n' "$cupsdir/pdf" > "/etc/cups/cups-pdf-$tag.conf" \
     && lpadmin -p suite-pdf -E -v "cups-pdf:/$tag" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null \
     && lpadmin -d suite-pdf; then
    export SUITE_TEST_CUPS_PDF="$cupsdir/pdf"
  else
    echo "the CUPS server did not start ($(cat "$cupsdir/log/cupsd.out" "$cupsdir/log/error_log" 2>/dev/null | tail -3)): the printing tests skip" >&2
    unset CUPS_SERVER
    stop_test_cups
  fi
}
