# Shared by scripts/play and scripts/test: installs the Debian packages the project needs, only
# those that are missing.

BUILD_PACKAGES="cmake ninja-build g++ libgtest-dev libbenchmark-dev libyaml-cpp-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev
  fonts-dejavu-core fonts-noto-color-emoji"
TEST_PACKAGES="xvfb xauth xdotool imagemagick"
# The clang preset: the compiler, its sanitizer and fuzzer runtimes, and the symboliser for reports.
CLANG_PACKAGES="clang libclang-rt-dev llvm"

ensure_packages() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

build_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}
