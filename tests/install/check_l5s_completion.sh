#!/bin/bash
# l5s's bash completion: what it offers for a command line typed so far.
#   check_l5s_completion.sh COMPLETION_FILE
set -u
source "$1"
# compopt works only while bash itself completes; here the function is called
# directly.
compopt() { :; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
mkdir folder
touch day.l5s night.l5s flash.bin settings.json

failed=0
# expect "TYPED SO FAR" "EXPECTED WORDS" (sorted, space-separated)
expect() {
  read -r -a COMP_WORDS <<< "$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _l5s
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//')
  if [[ $got != "$2" ]]; then
    echo "FAIL: '$1' offers '$got', expected '$2'"
    failed=1
  fi
}

expect "l5s " "--help --version check convert hours plan show show-flash sites"
expect "l5s sites --" "--jobs"
expect "l5s sites --jobs 2 settings.json settings.json " "folder"
expect "l5s hours --" "--json --year"
expect "l5s hours --json settings.json " ""
expect "l5s s" "show show-flash sites"
expect "l5s --v" "--version"
expect "l5s convert " "day.l5s flash.bin folder night.l5s settings.json"
expect "l5s convert f" "flash.bin folder"
expect "l5s convert flash.bin day.l5s " ""
expect "l5s show " "day.l5s folder night.l5s"
expect "l5s show --" "--json --year"
expect "l5s show --json --" "--year"
expect "l5s show --year " ""
expect "l5s show --year 2028 d" "day.l5s"
expect "l5s show day.l5s " ""
expect "l5s show --year 2028 day.l5s --" "--json"
expect "l5s show --year=2028 --" "--json"
expect "l5s show-flash " "day.l5s flash.bin folder night.l5s settings.json"
expect "l5s show-flash --" "--csv --year"
expect "l5s show-flash --csv --" "--year"
expect "l5s check --place X --" "--channel --depression --json --settings --tolerance --year"
expect "l5s check --settings " "folder settings.json"
expect "l5s check --settings settings.json --place X f" "flash.bin folder"
expect "l5s check --channel " "1 2 3"
expect "l5s show-flash --year " ""
expect "l5s show-flash --year 2028 flash.bin " ""
expect "l5s plan " "folder settings.json"
expect "l5s plan --" "--csv --force --table"
expect "l5s plan --force --" ""
expect "l5s plan --force " "folder settings.json"
expect "l5s plan --force settings.json " "day.l5s flash.bin folder night.l5s settings.json"
expect "l5s plan settings.json " "day.l5s flash.bin folder night.l5s settings.json"
expect "l5s plan settings.json flash.bin " ""
expect "l5s plan --table " "folder settings.json"
expect "l5s plan --table --" ""
expect "l5s plan --csv settings.json " ""
expect "l5s plan settings.json --table " ""
expect "l5s plan -- " "folder settings.json"
exit $failed
