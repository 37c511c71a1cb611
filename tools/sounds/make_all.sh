#!/usr/bin/env bash
# Remakes every sound and the music, then checks them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/make_effects.sh" "$@"
"$here/make_music.sh" "$@"
"$here/check.sh" "$@"
