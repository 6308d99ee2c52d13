# Shared by the scripts: Debian packages the build needs, installed when
# missing (the scripts run as root on Debian 12).
PACKAGES=(
  g++ cmake make dpkg-dev clang-format
  nlohmann-json3-dev libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-translations-l10n libjpeg62-turbo-dev
  fonts-wine fonts-liberation2 fonts-dejavu-core
  xvfb xauth desktop-file-utils appstream
  openbox xdotool xclip wmctrl x11-utils x11-xserver-utils poppler-utils
)
# What building and checking the Debian package needs besides.
PACKAGING_TOOLS=(file lintian)

ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# configure_and_build_release BUILD_DIR [CMAKE OPTIONS...]: the Release build
# the package is made from, with Debian's hardening flags (fortified libc
# calls, stack protector, read-only relocations bound at start-up), no debug
# information (the package is stripped anyway), installed under /usr so that
# the charts module goes to the multiarch library folder
# /usr/lib/<triplet>/tarvela, as Debian keeps private libraries.
configure_and_build_release() {
  local dir=$1
  shift
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
  configure_and_build "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" "$@"
}

# configure_and_build BUILD_DIR [CMAKE OPTIONS...]
configure_and_build() {
  local dir=$1
  shift
  cmake -S "$ROOT" -B "$ROOT/$dir" "$@" >/dev/null
  cmake --build "$ROOT/$dir" -j "$(nproc)"
}
