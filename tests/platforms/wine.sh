#!/bin/sh
# Runs a Windows program under wine: CTest's emulator for the MinGW presets.
# The prefix is WINEPREFIX when set (tests/platforms/run.sh sets a fresh one),
# else one per user under the temporary directory; wine builds it on first
# use. WINEDEBUG=-all keeps wine's own diagnostics out of the program's
# standard error, which the tests read.
: "${WINEPREFIX:=${TMPDIR:-/tmp}/linalg-wine-$(id -u)}"
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko: the prefix is built without asking for them.
export WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
