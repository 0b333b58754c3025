#!/bin/sh
# The layers stand side by side: the conversion, planning, the form, the
# editor's behaviour (editing/), the bridge and the pictures know no window toolkit, and none of them includes
# a front end.
# Usage: check_layers.sh SOURCE_DIR
set -u
cd "$1" || exit 2
status=0
for layer in conversion planning form editing bridge pictures; do
  # A toolkit's headers, or a front end's folder.
  hits=$(grep -rnE '#include *[<"](Q[A-Za-z]+|qt[a-z]*/|window/|editor/|cli/|win32/|app/|commctrl|commdlg)' "$layer" 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "$layer/ reaches above itself:"
    echo "$hits"
    status=1
  fi
done
# conversion/ is the bottom: it includes only itself.
hits=$(grep -rnE '#include *"(planning|form|bridge)/' conversion)
if [ -n "$hits" ]; then
  echo "conversion/ includes a layer above it:"
  echo "$hits"
  status=1
fi
[ $status -eq 0 ] && echo "layers: conversion, planning, form, editing, bridge and pictures are toolkit-free"
exit $status
