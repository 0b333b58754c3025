# Shared by the README's commands: installs what is missing, and nothing else.

# ensure_packages PKG...: installs those of the Debian packages that are not
# installed yet. Runs apt-get only when something is missing.
ensure_packages() {
  missing=""
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $package"
    fi
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# The packages every build needs; the window's (with the X library that
# bench/startup_timer listens to the X server with); and Qt 5.15, which the tests
# build the window against too, since it is the route to 32-bit Windows.
# Plan authoring reads zones from the system's tz database (date/tz.h over
# tzdata) and towns from libgeonames, found through pkg-config. The tests of
# every Linux build hold the docs' settings examples and what l5s writes
# against docs/plan-settings.schema.json with python3-jsonschema
# (tests/docs/check_settings_schema.py). GNU gettext compiles l5s's Russian
# catalogue into it (msgfmt) and checks the catalogue against the sources.
BASE_PACKAGES="cmake ninja-build g++ libgtest-dev libbenchmark-dev nlohmann-json3-dev
  libhowardhinnant-date-dev tzdata libgeonames-dev pkgconf python3-jsonschema gettext"
WINDOW_PACKAGES="qt6-base-dev qt6-translations-l10n fonts-wine libxcb1-dev"
QT5_PACKAGES="qtbase5-dev qttranslations5-l10n"
FUZZ_PACKAGES="clang libclang-rt-14-dev"
# wine64 and the 64-bit MinGW run the Windows tests where the kernel has
# no 32-bit support; fonts-wine gives every prefix Windows' fonts
# (wine_prefix_look); zip and unzip make and check the package; nsis makes
# the installer and file tells its architecture. The plan editor's test on
# screens of several sizes runs wine on Xvfb, whose work area xprop
# (x11-utils) sets.
WINDOWS_PACKAGES="g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine32:i386 wine64 fonts-wine zip unzip
  nsis file xvfb x11-utils"
# The Debian package and its checks (scripts/debian-package): dpkg-shlibdeps
# (dpkg-dev, file) for its dependencies, scdoc for the man pages, and the
# checkers and the fresh Debian root of the install test.
PACKAGE_PACKAGES="dpkg-dev file scdoc desktop-file-utils lintian debootstrap"
# bench/startup.sh: a virtual X server to show the windows on.
STARTUP_PACKAGES="xvfb"
# The window run as a process on that server, worked by keys and the mouse
# (tests/app/check_l5config_under_x.sh); xauth is what xvfb-run needs besides.
X_TEST_PACKAGES="xvfb xauth xdotool"

# ensure_i386: wine32 is a package of the i386 architecture.
ensure_i386() {
  dpkg --print-foreign-architectures | grep -qx i386 && return 0
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
}

# runs_32bit_programs: whether this kernel runs 32-bit x86 programs (some
# boot with ia32 emulation off), and so 32-bit wine. The i386 dynamic
# loader comes with wine32.
runs_32bit_programs() {
  /lib/ld-linux.so.2 --version >/dev/null 2>&1
}

# wine_prefix_look WINE: gives the prefix WINEPREFIX names (made if new)
# the look of the users' Windows. Its own fonts: Debian's wine does not put
# them into a new prefix, so "MS Sans Serif" would fall back to another,
# wider face and the caption buttons (Marlett) to letters; they come from
# the wine packages (fonts-wine). And the classic look, which Windows gives
# a program without a comctl32 6 manifest and wine's theme would replace.
# Takes effect for the programs started after the prefix's server restarts.
wine_prefix_look() {
  "$1" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' \
    /v ThemeActive /d 0 /f >/dev/null 2>&1
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$fonts/"
}

# wine_dpi WINE DPI: the screen's pixels per inch in WINEPREFIX's prefix
# (96 at 100 %, 120 at 125 %, 144 at 150 %), as the display settings set
# it; for the programs started after the server restarts.
wine_dpi() {
  "$1" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
  "$1" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
}

# The folder of Qt 5's CMake files.
qt5_dir() {
  for dir in /usr/lib/*/cmake/Qt5; do
    [ -d "$dir" ] && { echo "$dir"; return 0; }
  done
  echo "Qt 5 CMake files not found" >&2
  return 1
}

# configure DIR [CMAKE ARGS...]: configures the build folder DIR. Both README
# commands share one folder, so each builds only what changed since the other.
configure() {
  dir=$1
  shift
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}
