#!/bin/sh
# The Windows build makes the same plans as the Linux one. For a settings
# file: `l5s plan` writes the same flash file and settings file on both, and
# `l5s plan --csv` prints the same; and for every year a plan may be for,
# year_digests prints the same digest of the year's days.
#
#   check_same_plans.sh HOST_BIN WINE WINDOWS_BIN SETTINGS.json
# HOST_BIN holds l5s and year_digests built for this machine, WINDOWS_BIN
# l5s.exe and year_digests.exe.
set -eu
host=$1 wine=$2 windows=$3 settings=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$settings")
cp "$settings" "$work/$name"
cd "$work"

same() {  # what: compares linux.txt and windows.txt
  tr -d '\r' < windows.crlf > windows.txt
  if ! diff linux.txt windows.txt > diff.txt; then
    echo "FAIL $1 differs on Windows (<) and Linux (>):"
    head -40 diff.txt
    exit 1
  fi
}

mkdir linux windows
"$host/l5s" plan "$name" linux/plan.bin
"$wine" "$windows/l5s.exe" plan "$name" windows/plan.bin
for file in plan.bin plan.bin.plan.json; do
  cmp linux/$file windows/$file || { echo "FAIL l5s plan $name: $file differs"; exit 1; }
done
echo "ok   l5s plan $name: the flash file and its settings alike, byte for byte"

"$host/l5s" plan --csv "$name" > linux.txt
"$wine" "$windows/l5s.exe" plan --csv "$name" > windows.crlf
same "l5s plan --csv $name"
echo "ok   l5s plan --csv $name: $(wc -l < linux.txt) lines alike"

"$host/year_digests" "$name" > linux.txt
"$wine" "$windows/year_digests.exe" "$name" > windows.crlf
[ "$(wc -l < linux.txt)" -eq 199 ] || { echo "FAIL Linux gave:"; cat linux.txt; exit 1; }
same "a year's plan"
echo "ok   $name: the plans of 1901 to 2099 alike"
