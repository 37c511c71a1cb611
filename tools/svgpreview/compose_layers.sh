#!/usr/bin/env bash
# Rebuilds each comic page's still picture (full.svg) from its layers, drawn in this order:
# layer_bg, layer_actors, layer_fx. The layers share one 1080x1920 viewBox, so the page is
# simply their contents one after the other (our rasteriser has no <use>, so we copy).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
comic=${1:-$here/../../assets/Textures/Comic}
for page in "$comic"/*/; do
  out="$page/full.svg"
  {
    head -n 1 "$page/layer_bg.svg"
    for layer in layer_bg layer_actors layer_fx; do
      sed -e '1d' -e '$d' "$page/$layer.svg"
    done
    echo '</svg>'
  } > "$out.tmp"
  mv "$out.tmp" "$out"
  echo "wrote $out"
done
