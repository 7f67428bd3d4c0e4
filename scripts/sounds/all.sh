#!/usr/bin/env bash
# Remakes every sound of the game into data/Sources/Sound.
set -euo pipefail
here="$(dirname "$0")"
for s in SE_Click Jump CantJump Win Coin Star Undo HintStep BGM; do bash "$here/$s.sh"; done
