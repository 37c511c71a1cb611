#!/usr/bin/env bash
# Checks the committed sounds: each file decodes, peaks below 0 dBFS, and the effects are
# levelled alike; the looping music keeps its level across the loop seam (RMS of the first and
# the last 50 ms within 3 dB) and is at least 60 s long.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:-$here/../../assets/Audio}
effects="ui_click ui_clickClose ui_gold_add ui_gem_add ui_buy ui_publicity sfx_daji"
music="bg_lobby"
fail=0
bad() { echo "FAIL: $*"; fail=1; }
stat() { sox "$1" -n "${@:2}" stats 2>&1 | awk -v k="$STAT_KEY" 'index($0, k) == 1 { print $NF }'; }

min_rms= max_rms=
for name in $effects $music; do
  f="$dir/$name.ogg"
  [ -f "$f" ] || { bad "$name.ogg is missing in $dir"; continue; }
  rate=$(soxi -r "$f") chans=$(soxi -c "$f")
  [ "$rate" = 22050 ] && [ "$chans" = 1 ] || bad "$name: $chans channel(s) at $rate Hz, want mono 22050 Hz"
  pk=$(STAT_KEY="Pk lev dB" stat "$f")
  awk -v p="$pk" 'BEGIN { exit !(p < 0) }' || bad "$name: peak $pk dBFS is not below 0 dBFS"
  printf '%-14s peak %6s dBFS' "$name" "$pk"
  if [ "$name" != "$music" ]; then
    rms=$(STAT_KEY="RMS Pk dB" stat "$f")
    printf '  loudest 50 ms RMS %6s dBFS\n' "$rms"
    min_rms=$(awk -v a="${min_rms:-$rms}" -v b="$rms" 'BEGIN { print (b < a) ? b : a }')
    max_rms=$(awk -v a="${max_rms:-$rms}" -v b="$rms" 'BEGIN { print (b > a) ? b : a }')
  else
    len=$(soxi -D "$f")
    head=$(STAT_KEY="RMS lev dB" stat "$f" trim 0 0.05)
    tail=$(STAT_KEY="RMS lev dB" stat "$f" trim -0.05)
    printf '  length %6.2f s  seam RMS first 50 ms %6s, last 50 ms %6s dBFS\n' "$len" "$head" "$tail"
    awk -v l="$len" 'BEGIN { exit !(l >= 60) }' || bad "$name: $len s is shorter than 60 s"
    awk -v a="$head" -v b="$tail" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= 3) }' ||
      bad "$name: loop seam levels differ by more than 3 dB ($head vs $tail dBFS)"
    # The jump from the last sample back to the first must be no bigger than the music's own
    # typical sample-to-sample step, or the loop clicks.
    read -r jump step < <(sox "$f" -t dat - | awk 'NR > 2 { if (n++) { d = $2 - p; s += d * d }
      else first = $2; p = $2 } END { j = p - first; if (j < 0) j = -j; printf "%.4f %.4f\n", j, sqrt(s / (n - 1)) }')
    printf '%-14s seam jump %s (typical step %s)\n' "" "$jump" "$step"
    awk -v j="$jump" -v s="$step" 'BEGIN { exit !(j <= 3 * s) }' || bad "$name: the loop seam jumps by $jump (typical step $step)"
  fi
done
if [ -n "$min_rms" ]; then
  awk -v a="$min_rms" -v b="$max_rms" 'BEGIN { exit !(b - a <= 2) }' ||
    bad "effects are not levelled alike: loudest-50-ms RMS from $min_rms to $max_rms dBFS"
fi
[ $fail -eq 0 ] && echo "sounds OK"
exit $fail
