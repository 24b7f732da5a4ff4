#!/usr/bin/env bash
# A small fixed set of random fights, each checked on every frame.
# usage: soak_small.sh DUEL_SOAK SEED FIGHTS
set -euo pipefail
export SDL_AUDIODRIVER=dummy
exec "$1" --seed "${2:-1}" --fights "${3:-24}"
