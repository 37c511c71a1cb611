#!/usr/bin/env bash
# Makes the short UI and floor sounds into assets/Audio/ (OGG Vorbis, mono 22050 Hz).
# Every sound is levelled to the same loudest-50-ms RMS so none jumps out.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
out=${1:-$here/../../assets/Audio}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

TARGET_RMS_PK=-14

# ring OUT NOTE DUR [VOL]: a soft mallet tone (fundamental plus a quiet bell partial).
ring() {
  local f; f=$(freq "$2")
  local vol=${4:-1}
  "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 p1.wav synth "$3" sine "$f" fade p 0.002 "$3" "$(awk -v d="$3" 'BEGIN{print d*0.95}')"
  "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 p2.wav synth "$3" sine "$(awk -v f="$f" 'BEGIN{print f*2.76}')" fade p 0.001 "$3" "$(awk -v d="$3" 'BEGIN{print d*0.98}')"
  "${SOX[@]}" -m -v 0.8 p1.wav -v 0.25 p2.wav "$1" vol "$vol"
}

# at OUT IN SECONDS: IN delayed by SECONDS.
at() { "${SOX[@]}" "$2" "$1" pad "$3"; }

# mix OUT IN...: plain sum of the inputs.
mix() {
  local o=$1; shift
  local args=()
  for f in "$@"; do args+=(-v 1 "$f"); done
  "${SOX[@]}" -m "${args[@]}" "$o"
}

# ui_click: a short wooden tock.
ring c1.wav D6 0.07
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 c2.wav synth 0.012 pinknoise fade q 0.001 0.012 0.010 vol 0.35
mix click.wav c1.wav c2.wav
level click.wav "$out/ui_click.ogg" "$TARGET_RMS_PK" rms_peak_db

# ui_clickClose: the tock stepping down, for closing.
ring d1.wav G5 0.06
ring d2.wav D5 0.09
at d2d.wav d2.wav 0.055
mix close.wav d1.wav d2d.wav
level close.wav "$out/ui_clickClose.ogg" "$TARGET_RMS_PK" rms_peak_db

# ui_gold_add: an acorn landing in the purse, two bright notes.
ring g1.wav B5 0.07
ring g2.wav E6 0.28
at g2d.wav g2.wav 0.06
mix gold.wav g1.wav g2d.wav
level gold.wav "$out/ui_gold_add.ogg" "$TARGET_RMS_PK" rms_peak_db

# ui_gem_add: a sparkling rising arpeggio.
ring e1.wav E6 0.12 0.9
ring e2.wav G#6 0.12 0.9
ring e3.wav B6 0.12 0.9
ring e4.wav E7 0.40 0.8
at e2d.wav e2.wav 0.05
at e3d.wav e3.wav 0.10
at e4d.wav e4.wav 0.15
mix gem.wav e1.wav e2d.wav e3d.wav e4d.wav
level gem.wav "$out/ui_gem_add.ogg" "$TARGET_RMS_PK" rms_peak_db

# ui_buy: a till's rattle and a happy chord.
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 b0.wav synth 0.08 whitenoise highpass 3000 fade q 0.002 0.08 0.07 vol 0.3
ring b1.wav C6 0.45 0.6
ring b2.wav E6 0.45 0.6
ring b3.wav G6 0.50 0.6
ring b4.wav C7 0.55 0.4
at b1d.wav b1.wav 0.04
at b2d.wav b2.wav 0.07
at b3d.wav b3.wav 0.10
at b4d.wav b4.wav 0.13
mix buy.wav b0.wav b1d.wav b2d.wav b3d.wav b4d.wav
level buy.wav "$out/ui_buy.ogg" "$TARGET_RMS_PK" rms_peak_db

# ui_publicity: a little fanfare, as when a flyer is handed out and someone comes.
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 w0.wav synth 0.25 pinknoise bandpass 1800 1.2q fade h 0.12 0.25 0.12 vol 0.25
ring p1.wav C5 0.10
ring p2.wav E5 0.10
ring p3.wav G5 0.10
ring p4.wav C6 0.45
at p2d.wav p2.wav 0.08
at p3d.wav p3.wav 0.16
at p4d.wav p4.wav 0.24
mix pub.wav w0.wav p1.wav p2d.wav p3d.wav p4d.wav
level pub.wav "$out/ui_publicity.ogg" "$TARGET_RMS_PK" rms_peak_db

# sfx_daji: a cartoon bonk on the head of a thief or a troublemaker.
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 k1.wav synth 0.22 sine 330/85 fade p 0.002 0.22 0.18
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 k2.wav synth 0.04 brownnoise lowpass 900 fade q 0.001 0.04 0.035 vol 0.7
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 k3.wav synth 0.12 sine 660/170 fade p 0.002 0.12 0.10 vol 0.25
mix bonk.wav k1.wav k2.wav k3.wav
level bonk.wav "$out/sfx_daji.ogg" "$TARGET_RMS_PK" rms_peak_db
