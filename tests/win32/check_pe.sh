#!/bin/sh
# Checks the 32-bit Windows build with objdump: programs import nothing but
# the system's own DLLs (no MinGW runtime beside them), and plan editor
# libraries export the entry under its plain name, as the loader looks it up.
# Usage: check_pe.sh OBJDUMP --programs EXE... --editors DLL...
set -u
objdump=$1
shift
# The DLLs every Windows has; msvcrt.dll is one of them, and so are the
# common controls and dialogs the window uses, and COM and the imaging
# codecs (WIC) the plan editor writes its picture as PNG with.
system_dlls="kernel32.dll msvcrt.dll user32.dll advapi32.dll ntdll.dll ws2_32.dll shell32.dll"
system_dlls="$system_dlls gdi32.dll comctl32.dll comdlg32.dll version.dll ole32.dll windowscodecs.dll"
failed=0
kind=""
for file in "$@"; do
  case $file in
    --programs | --editors) kind=$file; continue ;;
  esac
  # Its headings in English, whatever locale the tests run wine in.
  dump=$(LC_ALL=C "$objdump" -p "$file") || { echo "FAIL $file: objdump failed"; failed=1; continue; }
  foreign=0
  for dll in $(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    lower=$(printf '%s' "$dll" | tr 'A-Z' 'a-z')
    case " $system_dlls " in
      *" $lower "*) ;;
      *) echo "FAIL $file imports $dll, which is not a system DLL"; failed=1; foreign=1 ;;
    esac
  done
  if [ "$kind" = "--editors" ]; then
    exports=$(printf '%s\n' "$dump" | sed -n '/Ordinal\/Name Pointer/,/^$/p')
    if printf '%s\n' "$exports" | grep -q '\] EditFlashFile$'; then
      echo "ok   $file exports EditFlashFile"
    else
      echo "FAIL $file does not export a plain EditFlashFile:"; printf '%s\n' "$exports"; failed=1
    fi
  elif [ $foreign -eq 0 ]; then
    echo "ok   $file imports only system DLLs"
  fi
done
exit $failed
