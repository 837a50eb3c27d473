#!/bin/sh
# Runs a Windows program under wine: CTest's emulator for the MinGW presets.
# The prefix is WINEPREFIX when set (tests/platforms/run.sh sets a fresh one),
# else one per user under the temporary directory.
#
# Wine builds a prefix on its first start (10 to 20 seconds) and says so on
# standard error; that is done here first, once, under a lock, so that no
# test sees it.
#
# Then one wine session serves every program. Debian's wineserver starts
# with no persistence (-p0): it exits the moment its last program does, and a
# program that connects while it is exiting dies before it starts ("wine
# client error:0: recvmsg: Connection reset by peer"), about one test in 400
# on two loaded cores. So the server is started here, under the same lock, to
# stay LINALG_WINESERVER_PERSIST seconds after the last program ends (default
# 120: never within a test run), or "forever", until wineserver -k
# (tests/platforms/run.sh stops it at the end). Wine's own processes
# (services, devices, desktop) are started by the session's first program
# and keep its standard error: were that a test, CTest would wait for them to
# close its output, and the test would last, holding one of CTest's slots, as
# long as the session. So the first program is a placeholder started here
# (ping, wine's way to wait; started again once it has ended), its output and
# the server's in the prefix's session.log.
#
# Every wine process runs with its address space laid out without
# randomisation (setarch -R). Debian's wine64 has no preloader to reserve its
# addresses first, and Linux (6.x) starts a 64-bit program's heap anywhere in
# the gigabyte above its data: for wine64, loaded at 0x7d000000, that range
# holds 0x7ff00000-0x7fff0000, where a Windows program's shared user data
# must go. When the heap lands there, wine stops before the program starts,
# saying only, with its errors on, "failed to map the shared user data:
# c0000018": about one start in 4000. Where the kernel refuses (some
# containers' seccomp filters), wine runs randomised as before.
#
# Wine's error messages stay on: they explain a program that fails before it
# runs, and CTest keeps them in the failing test's log. A program's error
# stream is still its own: wine writes its messages to the Unix standard
# error it inherited, which a Windows child shares with the outermost
# program, never into the pipe that a Windows parent (the demonstration
# program's test) reads. -all first keeps Debian's wrapper from suggesting
# wine32 on every start.
: "${WINEPREFIX:=${TMPDIR:-/tmp}/linalg-wine-$(id -u)}"
export WINEPREFIX
export WINEDEBUG=-all,err+all
# No Mono or Gecko: the prefix is built without asking for them.
export WINEDLLOVERRIDES="mscoree,mshtml="
case ${LINALG_WINESERVER_PERSIST:=120} in
  forever) persist=-p count=2147483647 ;;
  *[!0-9]* | '')
    echo "wine.sh: LINALG_WINESERVER_PERSIST is seconds or forever, not [$LINALG_WINESERVER_PERSIST]" >&2
    exit 2
    ;;
  *) persist=-p$LINALG_WINESERVER_PERSIST count=$((LINALG_WINESERVER_PERSIST + 1)) ;;
esac
fixed=
setarch -R true 2>/dev/null && fixed=1
# Replaces the shell: a shell left waiting would keep the descriptors it
# saved for the redirections, the lock and the test's output among them.
run() { if [ -n "$fixed" ]; then exec setarch -R "$@"; else exec "$@"; fi; }
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -e "$WINEPREFIX/.linalg-ready" ]; then
    (
      exec </dev/null >/dev/null 2>&1 9>&-
      run wineboot -i
    ) && wineserver -w >/dev/null 2>&1 9>&- || {
      echo "wine.sh: could not build the prefix $WINEPREFIX" >&2
      exit 1
    }
    touch "$WINEPREFIX/.linalg-ready"
  fi
  log=$WINEPREFIX/session.log
  # Starts the server, or finds one running (status 2). Not holding the lock.
  wineserver "$persist" </dev/null >>"$log" 2>&1 9>&-
  status=$?
  [ "$status" = 0 ] || [ "$status" = 2 ] || {
    echo "wine.sh: wineserver $persist failed with status $status:" >&2
    tail -n 20 "$log" >&2
    exit 1
  }
  pid=$(cat "$WINEPREFIX/session.pid" 2>/dev/null)
  if [ -z "$pid" ] || ! kill -0 "$pid" 2>/dev/null; then
    (
      exec </dev/null >>"$log" 2>&1 9>&-
      run wine ping -n "$count" 127.0.0.1
    ) &
    echo $! >"$WINEPREFIX/session.pid"
    # Returns once the session is up, so that no test starts it.
    (
      exec </dev/null >>"$log" 2>&1 9>&-
      run wine cmd /c exit
    )
  fi
) 9>"$WINEPREFIX.lock" || exit 1
run wine "$@"
