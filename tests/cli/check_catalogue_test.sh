#!/bin/sh
# Plants each fault the catalogue check is there to catch in a scratch copy
# of the tree's po/ and cli/, one at a time, and sees the check fail on it;
# the untouched copy must pass first.
set -u
root=$1
check=$(dirname "$0")/check_catalogue.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

fresh() {
  rm -rf "$scratch/tree"
  mkdir -p "$scratch/tree"
  cp -R "$root/po" "$root/cli" "$scratch/tree/"
}

fresh
if sh "$check" "$scratch/tree" >"$scratch/out.txt" 2>&1; then
  echo "ok   the untouched tree passes"
else
  cat "$scratch/out.txt"
  echo "FAIL the untouched tree fails"
  exit 1
fi

# name | what to do to the scratch tree
plant() {
  name=$1
  shift
  fresh
  (cd "$scratch/tree" && eval "$*") || { echo "FAIL could not plant: $name"; failed=1; return; }
  if sh "$check" "$scratch/tree" >"$scratch/out.txt" 2>&1; then
    echo "FAIL not caught: $name"
    failed=1
  else
    echo "ok   caught: $name"
  fi
}

first_message='msgid "January"'
plant "a message in the sources and not in the template" \
  "printf 'const char* planted() { return Tr(\"a planted message\"); }\n' >> cli/messages.cpp"
plant "a message in the template the sources no longer mark" \
  "printf '\nmsgid \"a message gone from the sources\"\nmsgstr \"\"\n' >> po/l5s.pot"
plant "an untranslated message" \
  "sed -i '/^$first_message\$/{n;s/.*/msgstr \"\"/}' po/ru.po"
plant "a fuzzy translation" \
  "sed -i 's/^$first_message\$/#, fuzzy\n&/' po/ru.po"
plant "a translation that drops a format directive" \
  "sed -i 's/^msgstr \"flash-файла %s нет\"\$/msgstr \"flash-файла нет\"/' po/ru.po &&
   grep -q 'flash-файла нет' po/ru.po"
plant "another plural rule" \
  "sed -i 's/n%10==1 \&\& n%100!=11/n%10==1/' po/ru.po && ! grep -q 'n%100!=11' po/ru.po"
exit $failed
