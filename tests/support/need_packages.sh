# shellcheck shell=bash
# Sourced by the check scripts: need PACKAGE... installs the Debian packages
# named that are missing, when running as root (as CI does); otherwise it says
# which are missing and exits. One package-list update serves a whole CI run:
# it is skipped while the lists are less than an hour old.
need() {
  local missing=() p log
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} = 0 ] && return
  if [ "$(id -u)" != 0 ]; then
    echo "missing Debian packages: ${missing[*]} (apt-get install ${missing[*]})" >&2
    exit 1
  fi
  echo "installing ${missing[*]}"
  log=$(mktemp)
  if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -mmin -60 2>/dev/null)" ]; then
    apt-get update -q >"$log" 2>&1 || { cat "$log"; rm -f "$log"; exit 1; }
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >"$log" 2>&1 ||
    { cat "$log"; rm -f "$log"; exit 1; }
  rm -f "$log"
}
