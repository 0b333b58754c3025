#!/bin/sh
# The installed window is reached through a link in /usr/bin to its private
# folder, where the plan editor library lies. Qt must name the program's real
# file, however the link is reached: by its path, by a second link to it, or
# through PATH (how a menu entry starts it); the window takes its folder.
#   check_symlinked_program.sh PROBE
set -eu
probe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/lib/private" "$dir/bin" "$dir/elsewhere"
cp "$probe" "$dir/lib/private/probe"
ln -s ../lib/private/probe "$dir/bin/probe"
ln -s "$dir/bin/probe" "$dir/elsewhere/probe-again"
expected=$(cd "$dir/lib/private" && pwd -P)/probe

failed=0
check() {
  what=$1
  shift
  got=$("$@")
  if [ "$got" != "$expected" ]; then
    echo "FAIL ($what): applicationFilePath is '$got', expected '$expected'"
    failed=1
  fi
}
check "by the link's path" "$dir/bin/probe"
check "by a link to the link" "$dir/elsewhere/probe-again"
check "through PATH" env PATH="$dir/bin:$PATH" probe
check "relative, from another folder" sh -c "cd '$dir/elsewhere' && ../bin/probe"
exit $failed
