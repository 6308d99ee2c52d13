# Shared by the scripts: Debian packages the build needs, installed when
# missing (the scripts run as root on Debian 12).
PACKAGES=(
  g++ cmake make dpkg-dev clang-format
  nlohmann-json3-dev libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-translations-l10n libjpeg62-turbo-dev
  fonts-wine fonts-liberation2 fonts-dejavu-core
  xvfb xauth desktop-file-utils appstream
  openbox xdotool xclip wmctrl x11-utils x11-xserver-utils poppler-utils
  ccache
)
# What building and checking the Debian package needs besides.
PACKAGING_TOOLS=(file lintian)

# step TEXT: one line saying what the script does next, with the time spent
# so far, so that no long step passes in silence.
step() { echo "[$SECONDS s] $*"; }

ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    step "Installing the Debian packages the build needs (apt, quietly): ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# The Release build that scripts/test runs its tests in and makes the
# package from, and that scripts/run builds the program in: one folder, one
# set of options, so that either script finds the other's work done.
RELEASE_BUILD=build
RELEASE_OPTIONS=(-DTARVELA_WERROR=ON -DTARVELA_DESKTOP_TEST=OFF -DTARVELA_WINDOW_TESTS=OFF)

# configure_release BUILD_DIR [CMAKE OPTIONS...]: the Release build the
# package is made from, with Debian's hardening flags (fortified libc calls,
# stack protector, read-only relocations bound at start-up), no debug
# information (the package is stripped anyway), installed under /usr so that
# the charts module goes to the multiarch library folder
# /usr/lib/<triplet>/tarvela, as Debian keeps private libraries.
# The flags are taken in the source root: dpkg-buildflags maps the folder it
# is asked from to "." (-ffile-prefix-map), and a script started from
# another folder would otherwise change every flag and rebuild everything.
configure_release() {
  local dir=$1
  shift
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
  configure "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(package_flags CPPFLAGS) $(package_flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(package_flags LDFLAGS)" \
    -DCMAKE_MODULE_LINKER_FLAGS="$(package_flags LDFLAGS)" "$@"
}
package_flags() { (cd "$ROOT" && dpkg-buildflags --get "$1"); }

# configure BUILD_DIR [CMAKE OPTIONS...]: CMake's warnings and errors only.
# Compiles go through ccache, with paths taken relative to the source root,
# so that a second run, or another clone on the same machine, compiles only
# what changed.
configure() {
  local dir=$1 launcher=()
  shift
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$ROOT" -B "$ROOT/$dir" "${launcher[@]}" "$@" >/dev/null
}
# The window tests share a precompiled header, which ccache caches only so.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=pch_defines,time_macros

# build_targets BUILD_DIR [TARGET...]: builds those targets (all without any) on
# every core. The compiler's lines go to BUILD_DIR/build.log; a terminal
# sees the share done grow on a line of its own; a failed build prints the
# log's end.
build_targets() {
  local dir=$1 status=0 targets=()
  [[ $dir = /* ]] || dir=$ROOT/$dir
  shift
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$dir" -j "$(nproc)" "${targets[@]}" 2>&1 | tee "$dir/build.log" | show_progress || status=$?
  if [ "$status" -ne 0 ]; then
    echo "The build failed; the end of $dir/build.log:" >&2
    tail -n 80 "$dir/build.log" >&2
    return "$status"
  fi
}

# show_progress: on a terminal, the last share done ("[ 42%]") that the
# build's lines on standard input name, rewritten in place and wiped at the
# end; elsewhere nothing.
show_progress() {
  if [ ! -t 1 ]; then
    cat >/dev/null
    return
  fi
  local line
  while IFS= read -r line; do
    [[ "$line" =~ ^\[\ *([0-9]+)%\] ]] && printf '\r  %s %% built' "${BASH_REMATCH[1]}"
  done
  printf '\r\033[K'
}

# configure_and_build_release BUILD_DIR [CMAKE OPTIONS...]: configure_release
# and build_targets.
configure_and_build_release() {
  configure_release "$@"
  build_targets "$1"
}

# configure_and_build BUILD_DIR [CMAKE OPTIONS...]: configure and build
# everything.
configure_and_build() {
  configure "$@"
  build_targets "$1"
}
