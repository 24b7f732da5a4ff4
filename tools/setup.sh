#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; does nothing when all are there.
set -euo pipefail
# With "game": only what building and running the game needs.
PACKAGES=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libpng-dev)
if [ "${1:-}" != game ]; then PACKAGES+=(libgtest-dev libbenchmark-dev xvfb xauth ninja-build); fi
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
if ! $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/tmp/duel-setup.log 2>&1; then cat /tmp/duel-setup.log; exit 1; fi
