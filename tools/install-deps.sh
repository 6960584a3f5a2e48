#!/usr/bin/env bash
# Installs the Debian packages the suite builds, runs and tests with
# (missing ones only).  The build's own needs are checked by
# ../shared/tools/check-install (from .ci/run); what is used only at run time
# is named here by hand: the fonts the windows and reports are laid out with
# (fonts-liberation for the programs' Arial and the reports, fonts-dejavu-core
# for the desktop's sans-serif that Qt falls back on), Qt's Lithuanian
# catalogue, the CA certificates mail over TLS verifies against, xdg-open for
# "open the folder", and the programs the tests start (pdftotext and pdfinfo,
# qpdf, xmllint that checks the e-form files, python3 with aiosmtpd and the
# spreadsheet libraries that write the test workbooks, python3-docx that
# reads the generated Word documents back, openssl, the
# PostgreSQL server, the CUPS server with its PDF printer, LibreOffice's
# writer that reads filled RTF documents back and saved their fixtures,
# Xvfb and openbox for the window tests that need a real X display with a
# window manager), and clang-format for the check that the sources are laid
# out as .clang-format says.
set -euo pipefail
pkgs=(cmake ninja-build ccache g++ pkg-config
      qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
      libsqlite3-dev libpq-dev postgresql
      libgtest-dev libbenchmark-dev
      libcurl4-openssl-dev libqpdf-dev poppler-utils libzip-dev libfreexl-dev
      libcups2-dev cups printer-driver-cups-pdf
      fonts-liberation fonts-dejavu-core ca-certificates xdg-utils
      libssl-dev libsodium-dev qpdf libxml2-utils python3-aiosmtpd python3-openpyxl python3-xlwt python3-docx openssl
      libreoffice-writer-nogui qt6-pdf-dev clang-format xvfb openbox)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
