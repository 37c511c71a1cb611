#!/usr/bin/env python3
"""Puts the page around the built game: index.html, the manifest, the icons and a service worker
that caches every file of the build under a version taken from their contents.

    package.py SOURCE_DIR ICON_SVG OUT_DIR

SOURCE_DIR holds index.html, manifest.webmanifest and sw.js (whose VERSION and FILES lines are
filled in); ICON_SVG is the game's icon; OUT_DIR already holds acorn-clinic.js, .wasm and .data.
"""
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

GAME = ['acorn-clinic.js', 'acorn-clinic.wasm', 'acorn-clinic.data']
PAGE = ['index.html', 'manifest.webmanifest']
ICON_SIZES = [192, 512]


def render_icon(svg, png, size):
    """Rasterises the icon with headless Chromium, the one SVG renderer sure to be here."""
    with tempfile.TemporaryDirectory() as profile:
        html = pathlib.Path(profile) / 'icon.html'
        html.write_text('<html><body style="margin:0"><img src="%s" width="%d" height="%d">'
                        '</body></html>' % (svg.resolve().as_uri(), size, size))
        subprocess.run(['chromium', '--headless', '--no-sandbox', '--disable-gpu',
                        '--user-data-dir=' + profile, '--hide-scrollbars',
                        '--window-size=%d,%d' % (size, size), '--screenshot=' + str(png),
                        html.as_uri()], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    src, icon, out = (pathlib.Path(a) for a in sys.argv[1:])
    for name in GAME:
        if not (out / name).is_file():
            sys.exit('package: %s is missing in %s' % (name, out))
    for name in PAGE:
        shutil.copyfile(src / name, out / name)
    shutil.copyfile(icon, out / 'icon.svg')
    icons = ['icon.svg']
    for size in ICON_SIZES:
        png = out / ('icon-%d.png' % size)
        if not png.exists() or png.stat().st_mtime < icon.stat().st_mtime:
            render_icon(icon, png, size)
        icons.append(png.name)

    files = PAGE + icons + GAME
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b'\0' + (out / name).read_bytes())
    worker = (src / 'sw.js').read_text(encoding='utf-8')
    worker = worker.replace("const VERSION = '';",
                            "const VERSION = '%s';" % digest.hexdigest()[:16])
    worker = worker.replace('const FILES = [];',
                            'const FILES = %s;' % json.dumps(['./'] + files))
    (out / 'sw.js').write_text(worker, encoding='utf-8')
    print('package: %s, version %s' % (out, digest.hexdigest()[:16]))


if __name__ == '__main__':
    main()
