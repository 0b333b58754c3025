#!/bin/sh
# The message catalogue of l5s against its sources, in the tree at $1:
#   - po/l5s.pot holds exactly the messages the sources mark (extracted
#     again into a scratch file and compared both ways, message by message);
#   - po/ru.po translates every one of them, none fuzzy, none left empty;
#   - msgfmt --check passes: each translation keeps its C format
#     directives and the header is whole;
#   - ru.po counts plurals by the rule the program applies to Russian.
set -u
root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL $*"; failed=1; }

sh "$root/po/xgettext.sh" "$scratch/current.pot" 2>"$scratch/xgettext.err" ||
  { cat "$scratch/xgettext.err"; fail "xgettext could not extract the messages"; }
if msgcmp --use-untranslated "$root/po/l5s.pot" "$scratch/current.pot" \
  >"$scratch/new.txt" 2>&1; then
  echo "ok   po/l5s.pot has every message the sources mark"
else
  sed 's/^/     /' "$scratch/new.txt"
  fail "po/l5s.pot lacks messages of the sources: run scripts/update-po"
fi
if msgcmp --use-untranslated "$scratch/current.pot" "$root/po/l5s.pot" \
  >"$scratch/old.txt" 2>&1; then
  echo "ok   po/l5s.pot has no message the sources no longer mark"
else
  sed 's/^/     /' "$scratch/old.txt"
  fail "po/l5s.pot holds messages the sources no longer mark: run scripts/update-po"
fi
# Without --use-untranslated and --use-fuzzy, an empty or fuzzy translation
# counts as missing.
if msgcmp "$root/po/ru.po" "$root/po/l5s.pot" >"$scratch/ru.txt" 2>&1; then
  echo "ok   po/ru.po translates every message, none fuzzy"
else
  sed 's/^/     /' "$scratch/ru.txt"
  fail "po/ru.po leaves messages untranslated or fuzzy"
fi
if msgfmt --check --statistics -o /dev/null "$root/po/ru.po" >"$scratch/msgfmt.txt" 2>&1 &&
  ! grep -q 'fuzzy\|untranslated' "$scratch/msgfmt.txt"; then
  echo "ok   msgfmt --check: $(cat "$scratch/msgfmt.txt")"
else
  sed 's/^/     /' "$scratch/msgfmt.txt"
  fail "msgfmt --check refuses po/ru.po, or counts fuzzy or untranslated messages"
fi
# cli/messages.cpp counts Russian plurals itself; the header must say the same.
rule='nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);'
header=$(msgcat --no-wrap "$root/po/ru.po" 2>/dev/null | sed -n 's/^"Plural-Forms: \(.*\)\\n"$/\1/p')
if [ "$header" = "$rule" ]; then
  echo "ok   po/ru.po counts plurals as the program does"
else
  fail "po/ru.po's Plural-Forms is \"$header\", not the program's \"$rule\""
fi
exit $failed
