#!/usr/bin/env python3
"""Cuts the game's font down to the characters its texts use, so the page downloads little.

    subset-font.py FONT[:INDEX] OUT.ttf DIR...

Every character of the game's text files (.json, .txt, .tsv) and sources (.cpp, .h) under the
DIRs is kept, with printable ASCII and the common Chinese punctuation.
"""
import pathlib
import sys
import tempfile

from fontTools import subset

TEXT_SUFFIXES = {'.json', '.txt', '.tsv', '.cpp', '.h'}
ALWAYS = ''.join(chr(c) for c in range(0x20, 0x7f)) + '，。！？、：；“”‘’（）《》【】…—·￥％'


def characters(dirs):
    found = set(ALWAYS)
    for top in dirs:
        for path in pathlib.Path(top).rglob('*'):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                found.update(path.read_text(encoding='utf-8', errors='ignore'))
    return ''.join(sorted(c for c in found if c.isprintable()))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font, _, index = sys.argv[1].partition(':')
    out = sys.argv[2]
    with tempfile.NamedTemporaryFile('w', encoding='utf-8', suffix='.txt') as chars:
        text = characters(sys.argv[3:])
        chars.write(text)
        chars.flush()
        subset.main([font, f'--font-number={index or 0}', f'--text-file={chars.name}',
                     f'--output-file={out}', '--no-hinting', '--desubroutinize',
                     '--layout-features=*', '--name-IDs=*'])
    print(f'subset-font: {len(text)} characters kept in {out}')


if __name__ == '__main__':
    main()
