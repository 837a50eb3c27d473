# shellcheck shell=bash
# Sourced by the packaging checks (abi/, consumer/, meson/, packages/): src,
# the source tree; work, a scratch folder removed on exit; jobs, for the
# builds; quiet COMMAND..., which shows a command's output only when it
# fails; and need PACKAGE... (support/need_packages.sh).
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2034 # used by the scripts that source this one
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
quiet() { "$@" >"$work/log" 2>&1 || { cat "$work/log"; return 1; }; }

# shellcheck source=tests/support/need_packages.sh
source "$src/tests/support/need_packages.sh"
