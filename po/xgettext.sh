#!/bin/sh
# Writes the message template of l5s, extracted from its sources, to $1
# (po/l5s.pot when it is not given). Run from anywhere; scripts/update-po
# runs it and merges the result into the translations.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/po/l5s.pot}
cd "$root"
# Tr(text), N_(text) for tables, TrC(context, text), TrN(singular, plural, n).
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr --keyword=N_ \
  --keyword=TrC:1c,2 --keyword=TrN:1,2 --add-comments=TRANSLATORS: --add-location=file \
  --package-name=l5s --package-version=1 --msgid-bugs-address=maintainers@users.noreply.c-seed-e28370de.example \
  --copyright-holder="Lumagon-5 configurator maintainers" \
  -o "$out" cli/*.cpp
