#!/bin/sh
# Runs a Windows program under wine: CTest's emulator for the MinGW presets.
# The prefix is WINEPREFIX when set (tests/platforms/run.sh sets a fresh one),
# else one per user under the temporary directory. Wine builds a prefix on
# its first start (10 to 20 seconds) and says so on standard error; that is
# done here first, once, under a lock, so that no test sees it.
# WINEDEBUG=-all keeps wine's own diagnostics out of the program's standard
# error, which the tests read.
: "${WINEPREFIX:=${TMPDIR:-/tmp}/linalg-wine-$(id -u)}"
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko: the prefix is built without asking for them.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -e "$WINEPREFIX/.linalg-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -e "$WINEPREFIX/.linalg-ready" ]; then
      wineboot -i >/dev/null 2>&1 && wineserver -w && touch "$WINEPREFIX/.linalg-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
