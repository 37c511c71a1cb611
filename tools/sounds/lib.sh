# Shared helpers of the sound scripts (sourced). Every file is mono 22050 Hz.
set -euo pipefail

RATE=22050
SOX=(sox -q -V1 -R)   # -R: seeded noise, so a remake gives the same files

# Frequency in Hz of a note name such as C5, F#4, Bb3 (A4 = 440 Hz).
freq() {
  awk -v n="$1" 'BEGIN {
    split("C C# D D# E F F# G G# A A# B", names, " ")
    letter = substr(n, 1, 1); rest = substr(n, 2); acc = ""
    if (substr(rest, 1, 1) == "#" || substr(rest, 1, 1) == "b") { acc = substr(rest, 1, 1); rest = substr(rest, 2) }
    for (i = 1; i <= 12; i++) if (names[i] == letter) semi = i - 1
    if (acc == "#") semi++
    if (acc == "b") semi--
    midi = (rest + 1) * 12 + semi
    printf "%.3f", 440 * 2 ^ ((midi - 69) / 12)
  }'
}

# silence OUT SECONDS
silence() {
  "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$1" trim 0 "$2"
}

# Loudest 50 ms RMS window and the peak, in dBFS.
rms_peak_db() { sox "$1" -n stats 2>&1 | awk '/RMS Pk dB/ {print $4}'; }
rms_level_db() { sox "$1" -n stats 2>&1 | awk '/RMS lev dB/ {print $4}'; }
peak_db() { sox "$1" -n stats 2>&1 | awk '/Pk lev dB/ {print $4}'; }

# level IN OUT TARGET_DB MEASURE: gain IN so that MEASURE (rms_peak_db or rms_level_db) hits the
# target, but never past a peak of -1.5 dBFS, and write OUT (OGG Vorbis when OUT ends in .ogg).
level() {
  local in=$1 out=$2 target=$3 measure=$4
  local now pk gain
  now=$($measure "$in")
  pk=$(peak_db "$in")
  gain=$(awk -v t="$target" -v n="$now" -v p="$pk" 'BEGIN { g = t - n; if (p + g > -1.5) g = -1.5 - p; printf "%.2f", g }')
  "${SOX[@]}" "$in" -r "$RATE" -c 1 -C 4 "$out" gain "$gain"
}
