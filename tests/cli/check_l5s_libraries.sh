#!/bin/sh
# Which shared libraries l5s maps, from the dynamic loader's own log
# (LD_DEBUG=files names every object it maps, needed or opened by dlopen):
# the commands without places or zones map no places module, libgeonames,
# GLib, GIO or libdate-tz; a plan whose settings name a town maps them all.
#   check_l5s_libraries.sh L5S FLASH_FILE
set -u
l5s=$1
flash=$2
places='l5places\.so|libgeonames|libglib-2\.0|libgio-2\.0|libgobject-2\.0|libdate-tz'

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/town.json" <<'JSON'
{"year": 2027, "place": "Санкт-Петербург",
 "channels": [{"mode": "dusk_to_dawn", "on_offset_minutes": 0, "off_offset_minutes": 0,
               "depression_degrees": 6}, {"mode": "off"}, {"mode": "off"}]}
JSON
cat > "$dir/offset.json" <<'JSON'
{"year": 2027, "location": {"latitude": 55.75, "longitude": 37.62},
 "time_zone": {"utc_offset_minutes": 180, "daylight_saving": "none"},
 "channels": [{"mode": "fixed", "on": "18:00", "off": "06:00"}, {"mode": "off"}, {"mode": "off"}]}
JSON

failed=0
# mapped NAME L5S_ARGS...: runs l5s with the loader's log in $dir/NAME.log;
# fails the check when l5s itself fails or the log names no libc (a loader
# that logs nothing would pass every check below).
mapped() {
  name=$1
  shift
  if ! LD_DEBUG=files "$l5s" "$@" > /dev/null 2> "$dir/$name.log"; then
    echo "FAIL: l5s $* failed:"
    grep -v '^ *[0-9]*:' "$dir/$name.log"
    failed=1
  elif ! grep -q 'file=libc\.so' "$dir/$name.log"; then
    echo "FAIL: no loader log for l5s $*"
    failed=1
  fi
}

mapped convert convert "$flash" "$dir/plan.l5s"
mapped show show "$dir/plan.l5s"
mapped show-flash show-flash "$flash"
mapped version --version
mapped plan-offset plan --csv "$dir/offset.json"
for name in convert show show-flash version plan-offset; do
  if grep -E "file=[^ ]*($places)[^ ]* .*(needed|loaded) by" "$dir/$name.log"; then
    echo "FAIL: l5s $name maps the places' libraries (above)"
    failed=1
  fi
done

mapped plan-town plan --csv "$dir/town.json"
for library in l5places.so libgeonames libglib-2.0 libdate-tz; do
  if ! grep -q "file=.*$library" "$dir/plan-town.log"; then
    echo "FAIL: l5s plan with a town does not map $library"
    failed=1
  fi
done

[ "$failed" -eq 0 ] && echo "ok: convert, show, show-flash, --version and plan by offset map no" \
  "places module, libgeonames, GLib or libdate-tz; plan with a town maps them"
exit "$failed"
