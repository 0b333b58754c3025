#!/bin/sh
# Times l5config's start-up and peak memory against bare_window, a plain Qt
# window with the same controls, on a virtual X server (Xvfb), alternating
# the two. Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (defaults: build, 30)
# Builds nothing: build the targets l5config, bare_window and startup_timer
# first. Other work on the machine skews the times; run it on a quiet one.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/lib.sh"
BUILD=${1:-"$ROOT/build"}
RUNS=${2:-30}

for program in l5config bare_window startup_timer; do
  if [ ! -x "$BUILD/bin/$program" ]; then
    echo "$BUILD/bin/$program is missing: build it first" \
      "(cmake --build $BUILD --target l5config bare_window startup_timer)" >&2
    exit 1
  fi
done
ensure_packages $STARTUP_PACKAGES

# Both programs see the same plain environment: the X platform, the C
# locale, and a runtime folder of their own.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
unset QT_QPA_PLATFORM QT_DEBUG_PLUGINS
export LC_ALL=C

xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" \
  "$BUILD/bin/startup_timer" --runs "$RUNS" "$BUILD/bin/l5config" "$BUILD/bin/bare_window"
