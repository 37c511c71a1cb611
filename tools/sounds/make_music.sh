#!/usr/bin/env bash
# Makes the lobby music bg_lobby into assets/Audio/: 32 bars in C major at 120 beats a minute
# (64 s), melody, pad, bass and soft drums, written so that it loops: the last bar leads back
# to the first and the sound at the seam stays at the same level.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
out=${1:-$here/../../assets/Audio}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

BEAT=$(awk 'BEGIN { printf "%.10f", 11024 / 22050 }')  # 120 a minute, an eighth is exactly 5512 samples
TARGET_RMS=-20      # the game plays the music at 0.6 under the effects
SEAM=${SEAM:-0.06}  # seconds of the first downbeat moved to the end

# The song, bar by bar: chord, then melody as NOTE:BEATS (r = rest), four beats a bar.
read -r -d '' SONG <<'TUNE' || true
C  E5:1 G5:0.5 E5:0.5 C5:1 D5:1
Am E5:1 C5:0.5 A4:0.5 A4:2
F  F5:1 A5:0.5 F5:0.5 C5:1 F5:1
G  G5:1.5 F5:0.5 E5:1 D5:1
C  E5:1 G5:0.5 E5:0.5 C6:1 B5:0.5 A5:0.5
Am A5:1 E5:0.5 C5:0.5 E5:1 A5:1
F  F5:0.5 G5:0.5 A5:0.5 F5:0.5 D5:1 E5:0.5 F5:0.5
G  G5:1 D5:1 G4:1 r:1
C  E5:1 G5:0.5 E5:0.5 C5:1 D5:1
Am E5:1 C5:0.5 A4:0.5 A4:2
F  F5:1 A5:0.5 F5:0.5 C5:1 F5:1
G  G5:1.5 F5:0.5 E5:1 D5:1
C  C6:1 B5:0.5 A5:0.5 G5:1 E5:1
Am A5:1 C6:0.5 B5:0.5 A5:1 E5:1
F  F5:0.5 G5:0.5 A5:0.5 F5:0.5 D5:1 G5:1
C  E5:1 D5:0.5 E5:0.5 C5:2
F  A5:0.5 G5:0.5 F5:0.5 A5:0.5 C6:1 A5:1
G  B5:0.5 A5:0.5 G5:0.5 B5:0.5 D6:1 B5:1
Em G5:1 E5:0.5 G5:0.5 B5:1 G5:1
Am A5:1.5 G5:0.5 E5:1 C5:1
Dm D5:0.5 F5:0.5 A5:0.5 F5:0.5 D6:1 C6:1
G  B5:1 A5:0.5 G5:0.5 F5:1 D5:1
C  E5:1 G5:1 C6:1 G5:1
G7 F5:1 E5:1 D5:1 B4:1
C  E5:1 G5:0.5 E5:0.5 C5:1 D5:1
Am E5:1 C5:0.5 A4:0.5 A4:2
F  F5:1 A5:0.5 F5:0.5 C5:1 F5:1
G  G5:1.5 F5:0.5 E5:1 D5:1
C  E5:1 G5:0.5 E5:0.5 C6:1 B5:0.5 A5:0.5
Am A5:1 E5:0.5 C5:0.5 E5:1 A5:1
F  F5:0.5 G5:0.5 A5:0.5 F5:0.5 D5:1 E5:0.5 F5:0.5
G  G5:1 F5:0.5 E5:0.5 D5:1 B4:0.5 D5:0.5
TUNE

# Pad voicing and bass notes (root, fifth, octave) of each chord.
pad_notes() {
  case $1 in
    C) echo "C4 E4 G4" ;; Am) echo "A3 C4 E4" ;; F) echo "A3 C4 F4" ;; G) echo "G3 B3 D4" ;;
    Em) echo "G3 B3 E4" ;; Dm) echo "A3 D4 F4" ;; G7) echo "G3 B3 F4" ;;
    *) echo "unknown chord $1" >&2; exit 1 ;;
  esac
}
bass_notes() {
  case $1 in
    C) echo "C3 G2 C3" ;; Am) echo "A2 E2 A2" ;; F) echo "F2 C3 F3" ;; G|G7) echo "G2 D3 G3" ;;
    Em) echo "E2 B2 E3" ;; Dm) echo "D3 A2 D3" ;;
    *) echo "unknown chord $1" >&2; exit 1 ;;
  esac
}

secs() { awk -v b="$1" -v s="$BEAT" 'BEGIN { printf "%.8f", b * s }'; }
mul() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a * b }'; }

# Note files are cached by instrument, pitch and length.
melody_note() {  # NOTE BEATS -> file name
  local f="mel_$1_$2.wav" d; d=$(secs "$2")
  if [ ! -f "$f" ]; then
    if [ "$1" = r ]; then silence "$f" "$d"; else
      local hz; hz=$(freq "$1")
      "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 a.wav synth "$d" pluck "$hz" fade h 0.004 "$d" 0.03
      "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 b.wav synth "$d" sine "$hz" fade h 0.01 "$d" "$(mul "$d" 0.8)"
      "${SOX[@]}" -m -v 0.7 a.wav -v 0.3 b.wav "$f" lowpass 3500
    fi
  fi
  echo "$f"
}
pad_half() {  # CHORD -> two beats of soft pad
  local f="pad_$1.wav" d; d=$(secs 2)
  if [ ! -f "$f" ]; then
    local args=()
    local i=0
    for n in $(pad_notes "$1"); do
      "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "p$i.wav" synth "$d" sine "$(freq "$n")" fade h 0.06 "$d" 0.08
      args+=(-v 0.33 "p$i.wav"); i=$((i + 1))
    done
    "${SOX[@]}" -m "${args[@]}" "$f"
  fi
  echo "$f"
}
bass_note() {  # NOTE -> one beat
  local f="bass_$1.wav" d; d=$(secs 1)
  if [ ! -f "$f" ]; then
    "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$f" synth "$d" triangle "$(freq "$1")" lowpass 700 fade q 0.006 "$d" "$(mul "$d" 0.85)"
  fi
  echo "$f"
}

# Drum slots of an eighth note each.
eighth=$(secs 0.5)
silence d_.wav "$eighth"
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 kick0.wav synth 0.14 sine 140/48 fade p 0.002 0.14 0.11
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 snare0.wav synth 0.09 pinknoise bandpass 2200 0.9q fade p 0.001 0.09 0.08
"${SOX[@]}" -n -r "$RATE" -c 1 -b 16 hat0.wav synth 0.035 whitenoise highpass 7000 fade p 0.001 0.035 0.03
for d in kick0 snare0 hat0; do "${SOX[@]}" "$d.wav" "d_${d%0}.wav" pad 0 "$(awk -v e="$eighth" -v l="$(soxi -D $d.wav)" 'BEGIN{printf "%.8f", e - l}')"; done
mv d_kick.wav d_k.wav; mv d_snare.wav d_s.wav; mv d_hat.wav d_h.wav
DRUM_BAR="k h s h k h s h"
DRUM_FILL="k h s h k s s s"

mel=() pad=() bass=() drums=()
bar=0
while read -r chord notes; do
  [ -z "$chord" ] && continue
  bar=$((bar + 1))
  total=0
  for tok in $notes; do
    mel+=("$(melody_note "${tok%%:*}" "${tok##*:}")")
    total=$(awk -v a="$total" -v b="${tok##*:}" 'BEGIN { print a + b }')
  done
  if [ "$total" != 4 ]; then echo "bar $bar has $total beats, not 4" >&2; exit 1; fi
  p=$(pad_half "$chord"); pad+=("$p" "$p")
  read -r root fifth octave <<<"$(bass_notes "$chord")"
  bass+=("$(bass_note "$root")" "$(bass_note "$fifth")" "$(bass_note "$octave")" "$(bass_note "$fifth")")
  pattern=$DRUM_BAR
  [ $((bar % 8)) -eq 0 ] && pattern=$DRUM_FILL
  for s in $pattern; do drums+=("d_$s.wav"); done
done <<<"$SONG"

"${SOX[@]}" "${mel[@]}" melody.wav
"${SOX[@]}" "${pad[@]}" pad.wav
"${SOX[@]}" "${bass[@]}" bass.wav
"${SOX[@]}" "${drums[@]}" drums.wav
"${SOX[@]}" -m -v 0.55 melody.wav -v 0.30 pad.wav -v 0.45 bass.wav -v 0.30 drums.wav song.wav
# The file starts just after the first downbeat and ends with it, so the loop seam falls inside a
# ringing note instead of between the last bar's fading tail and the first bar's attack; the
# rotation keeps the length, and played from the top the song starts a breath into its first note.
"${SOX[@]}" song.wav rest.wav trim "$SEAM"
"${SOX[@]}" song.wav first.wav trim 0 "$SEAM"
"${SOX[@]}" rest.wav first.wav loop.wav
level loop.wav "$out/bg_lobby.ogg" "$TARGET_RMS" rms_level_db
echo "bg_lobby: $bar bars, $(soxi -D "$out/bg_lobby.ogg") s"
