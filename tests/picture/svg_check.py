#!/usr/bin/env python3
"""tq58-batch --svg as a user runs it: the SVG parses, its groups hold as
many entities per row as the tally counts, widths reach the pens, the file
read stays as it was, and the picture renders to something other than an
empty page.

Usage: svg_check.py TQ58_BATCH SAMPLE_FILE
"""
import collections
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG_NS = "{http://www.w3.org/2000/svg}"
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    return subprocess.run(list(args), capture_output=True)


def tally(batch, path):
    r = run(batch, "--count", path)
    assert r.returncode == 0, r.stderr
    rows = {}
    for line in r.stdout.decode("utf-8").splitlines()[1:]:
        f = line.split("\t")
        rows[int(f[0])] = int(f[2])
    return rows


def parse(path):
    root = ET.parse(path).getroot()
    assert root.tag == SVG_NS + "svg", root.tag
    return root


def row_groups(root):
    return [g for g in root if g.tag == SVG_NS + "g" and "data-row" in g.attrib]


def entities_per_row(root):
    """The entities of each row, summed over the elements' own data-n."""
    per = {}
    for g in row_groups(root):
        row = int(g.get("data-row"))
        n = sum(int(e.get("data-n")) for e in g.iter() if "data-n" in e.attrib)
        per[row] = per.get(row, 0) + n
    return per


def pen_width(root, row):
    widths = {float(inner.get("stroke-width"))
              for g in row_groups(root) if g.get("data-row") == str(row)
              for inner in g if inner.get("stroke-width")}
    assert len(widths) == 1, widths
    return widths.pop()


def pixels(svg, scratch):
    """The rendered picture as (width, height, RGB bytes)."""
    png = os.path.join(scratch, "render.png")
    r = run("rsvg-convert", "-o", png, svg)
    assert r.returncode == 0, r.stderr
    size = run("convert", png, "-format", "%w %h", "info:").stdout.split()
    raw = run("convert", png, "-background", "white", "-flatten", "-depth", "8", "rgb:-").stdout
    return int(size[0]), int(size[1]), raw


def colours(raw):
    """How many pixels have each colour, as {(r, g, b): count}."""
    return collections.Counter(zip(raw[0::3], raw[1::3], raw[2::3]))


def main():
    batch, sample = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="tq58-svg-") as scratch:
        doc = os.path.join(scratch, "JWC_TEMP.TXT")
        shutil.copyfile(sample, doc)
        before = open(doc, "rb").read()
        svg = os.path.join(scratch, "picture.svg")

        # Counts per row match the tally; the file read is left alone.
        r = run(batch, "--set", "2=50", "--set", "1=0", "--svg", svg, doc)
        check(r.returncode == 0, "--svg exits 0: %r" % r.stderr)
        check(open(doc, "rb").read() == before, "the transfer file is unchanged")
        root = parse(svg)
        want = tally(batch, doc)
        got = entities_per_row(root)
        got.pop(0, None)
        check(got == want, "entities per row %r == tally %r" % (got, want))
        ids = [g.get("id") for g in row_groups(root)]
        check(len(ids) == len(set(ids)), "group ids are unique: %r" % ids)

        # Widths reach the pens in proportion; 0 is the thinnest pen.
        wide = pen_width(root, 2)
        check(pen_width(root, 1) == 1.0, "row 1 at width 0 has the thinnest pen")
        r = run(batch, "--set", "2=18", "--svg", svg, doc)
        check(r.returncode == 0, "second --svg exits 0")
        narrow = pen_width(parse(svg), 2)
        check(abs(wide / narrow - 50 / 18) < 0.02, "50 against 18: %s against %s" % (wide, narrow))

        # A picture, not an empty page, in the rows' colours.
        w, h, raw = pixels(svg, scratch)
        seen = colours(raw)
        painted = w * h - seen[(255, 255, 255)]
        check(painted > w * h // 100, "painted pixels %d of %d" % (painted, w * h))
        check(seen[(255, 0, 0)] > 100, "the red of row 2 is drawn")
        check(seen[(0, 0, 255)] > 100, "the blue of row 4 is drawn")

        # Markup in texts is escaped; an empty document gives an empty page.
        odd = os.path.join(scratch, "odd.txt")
        with open(odd, "wb") as f:
            f.write("\ufefflc101\r\n0 0 10 10\r\nch 0 0 10 0 \"a<b&c>\x01\"\r\n".encode("utf-8"))
        r = run(batch, "--svg", svg, odd)
        check(r.returncode == 0, "--svg of a text with markup exits 0")
        texts = [t.text for t in parse(svg).iter(SVG_NS + "text")]
        check(texts == ['a<b&c>"'], "the text survives as written: %r" % texts)
        # A transfer file without entities: attribute lines only. (An empty
        # file is no transfer file and is refused.)
        empty = os.path.join(scratch, "empty.txt")
        with open(empty, "wb") as f:
            f.write(b"lg0\r\nly0\r\nlc101\r\n")
        r = run(batch, "--svg", svg, empty)
        check(r.returncode == 0, "--svg of a file without entities exits 0")
        check(row_groups(parse(svg)) == [], "an empty document has no groups")
        w, h, raw = pixels(svg, scratch)
        check(raw == b"\xff" * (w * h * 3), "an empty document renders as a white page")

        # Usage errors and a place that cannot be written.
        for bad in (["--svg", svg, "--count", doc], ["--svg", svg, "--out", svg, doc]):
            check(run(batch, *bad).returncode == 2, "usage error for %r" % bad)
        r = run(batch, "--svg", os.path.join(scratch, "no", "such", "dir.svg"), doc)
        check(r.returncode == 1 and b"cannot write" in r.stderr, "unwritable SVG exits 1")
        check(open(doc, "rb").read() == before, "the transfer file is still unchanged")
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("svg checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
