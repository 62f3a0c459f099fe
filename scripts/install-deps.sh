#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need, only when missing.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      nlohmann-json3-dev libsqlite3-dev libcairo2-dev libpng-dev libfmt-dev
      libgtest-dev libgmock-dev googletest libbenchmark-dev
      fonts-dejavu-core fonts-droid-fallback fonts-nanum xvfb xauth clang)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
