#!/bin/sh
# Times one `l5s sites` run over SITES sites (1000 unless given) with
# coordinates and a zone each, three channels from dusk to dawn with a
# cut-off, as a service's town would have them: the wall-clock seconds and
# the processor seconds, best of RUNS runs (3).
# Usage: bench/sites.sh [BUILD_DIR] [SITES] [RUNS]   (defaults: build, 1000, 3)
# Builds nothing: build l5s and the places module first.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-"$ROOT/build"}
SITES=${2:-1000}
RUNS=${3:-3}
l5s="$BUILD/bin/l5s"
[ -x "$l5s" ] || { echo "$l5s is missing: build it first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/template.json" <<'JSON'
{"year": 2027,
 "channels": [{"mode": "dusk_to_dawn", "night_cut_off": {"from": "01:00", "to": "05:00"}},
              {"mode": "dusk_to_dawn", "depression_degrees": 6},
              {"mode": "dusk_to_dawn", "on_offset_minutes": 15, "off_offset_minutes": -15}]}
JSON
# Sites spread over European Russia, Moscow's zone.
awk -v n="$SITES" 'BEGIN {
  print "name,latitude,longitude,zone"
  for (i = 0; i < n; i++)
    printf "site-%04d,%.3f,%.3f,Europe/Moscow\n", i, 45 + (i % 97) * 0.2, 30 + (i % 89) * 0.3
}' > "$work/sites.csv"

best=""
for run in $(seq "$RUNS"); do
  rm -rf "$work/out"
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$l5s" sites "$work/sites.csv" "$work/template.json" "$work/out"
  read -r wall user system < "$work/time"
  echo "run $run: $wall s wall, $(awk "BEGIN { print $user + $system }") s processor"
  if [ -z "$best" ] || awk "BEGIN { exit !($wall < $best) }"; then best=$wall; fi
done
echo "$SITES sites: best $best s wall ($(nproc) processors)"
[ "$(wc -l < "$work/out/summary.csv")" -eq $((SITES + 1)) ] || { echo "summary.csv is short" >&2; exit 1; }
