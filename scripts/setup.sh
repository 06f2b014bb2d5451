#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the programs need.
# Idempotent: quiet and quick when everything is already there.
#   bash scripts/setup.sh           the native build
#   bash scripts/setup.sh --arm64   the 64-bit ARM cross build as well: Debian's cross compiler, the
#                                   libraries of the arm64 architecture (added to dpkg when missing) and
#                                   the user-mode emulator; exits 3 when they cannot be had
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libbullet-dev librecast-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri libstb-dev libfontconfig-dev fonts-dejavu-core
  xvfb xauth xdotool jq
)
# The game core without the window or the benchmarks: the libraries it links, for arm64.
arm64_packages=(
  g++-aarch64-linux-gnu qemu-user libc6:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 libbullet-dev:arm64 librecast-dev:arm64
)

arm64=0
case "${1:-}" in
  "") ;;
  --arm64) arm64=1 ;;
  *) echo "usage: setup.sh [--arm64]" >&2; exit 2 ;;
esac

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# Other builds on the machine may be installing too: wait for dpkg's lock instead of failing.
apt_options=(-o DPkg::Lock::Timeout=600)

# Prints the packages of "$@" that are not installed.
missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}

# apt_install [apt-get install options...] -- packages...
apt_install() {
  local options=()
  while [ "$1" != "--" ]; do options+=("$1"); shift; done
  shift
  echo "setup: installing $*"
  "${sudo[@]}" apt-get "${apt_options[@]}" update -qq &&
    "${sudo[@]}" apt-get "${apt_options[@]}" install -y -qq "${options[@]}" "$@" >/dev/null
}

mapfile -t missing < <(missing_of "${packages[@]}")
[ ${#missing[@]} -eq 0 ] || apt_install -- "${missing[@]}"

[ "$arm64" -eq 1 ] || exit 0
mapfile -t missing < <(missing_of "${arm64_packages[@]}")
[ ${#missing[@]} -eq 0 ] && exit 0
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "setup: adding the arm64 architecture to dpkg"
  "${sudo[@]}" dpkg --add-architecture arm64 || { echo "setup: cannot add the arm64 architecture" >&2; exit 3; }
fi
# Without Recommends: the emulator would bring the binfmt registration, which the tests do not use.
if ! apt_install --no-install-recommends -- "${missing[@]}"; then
  echo "setup: the 64-bit ARM packages cannot be had: ${missing[*]}" >&2
  exit 3
fi
