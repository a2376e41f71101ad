#!/usr/bin/env python3
"""Transfer files and tq58-batch jobs for comparing two builds of tq58-batch.

Writes, under OUT:
  cases/gNN/NNNN.txt  generated transfer files, 100 to a folder (the batch
                      looks through a file's folder for stale temporary files)
  cases/corpus/...    copies of the files under each --copy folder
  widths/*.dat        settings files for --widths
  jobs.tsv            four jobs per file for batch_list: --count, --dry-run
                      --json, the rewrite (--out) and --svg, the last three
                      with one of a few width settings
  SIDE/...            the empty output folders of each --side

The files are a seeded mix of every encoding the reader takes, odd numbers,
long lines, Japanese texts and every line kind, so the same seed gives the
same bytes everywhere. --every K keeps every Kth generated file (the quick
slice); the copied files are always kept.
"""

import argparse
import os
import random
import shutil

# Characters the code page 932 of Windows and the one of the C library
# encode differently (see tools/check-windows.sh): never in a generated text.
KNOWN_CP932_DIFFERENCES = set("\u0080\u00a2\u00a3\u00a5\u00ac\u2014\u2016\u203e\u2212\u301c")

JAPANESE = [
    "図面", "線幅", "寸法", "ＳＸＦ", "テスト", "ひらがな", "カタカナ", "ｶﾀｶﾅ", "１２３",
    "㈱", "①", "髙橋", "﨑", "ー", "〒", "　", "×", "÷", "平面図", "立面図 Ａ－Ａ",
    "設計者：山田", "縮尺 1/100", "「注記」", "※", "∑", "≒", "Ⅲ", "ｱｲｳｴｵ", "能",
    "表", "ソ", "十", "予",
]
# Outside code page 932: only in files that are not in it.
BEYOND_CP932 = ["😀", "𠮷", "é", "Ω̃", "한국어", "\u00a0"]

WORDS = ["a", "A1", "x", "注", "\"q\"", "=", "a=b", "\\", "$"]

TEXT_WORDS = ["ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"]

ODD_NUMBERS = [
    "0", "-0", "-0.0", "+0", "+5", "+12.5", "007", "1e5", "1E5", "1.5e-3", "-2.5E+10",
    "1e308", "1.79769313486232E308", "1.8e308", "-1e309", "1e-300", "4.9e-324",
    "2.2250738585072014e-308", "1e-400", "123456789012345678901234567890",
    "0.1234567890123456789012345", "0.000000000000000000001", "1" + "0" * 40,
    "3." + "3" * 60, "9999999999999999", "0.30000000000000004", ".5", "5.", "-.5", "1e",
    "1e+", "e5", "--1", "1-", "0x1A", "1,5", "１２", "inf", "nan", "1.5.5", "",
    "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999999999999",
    "1e99999999999", "1e-99999999999", "0.5", "1.5", "2.5", "-2.5", "0.05", "1234.5678",
    "999999999999999.5", "100000000000000000000000", "1.000000000000000000000000001",
]


class Gen:
    def __init__(self, rnd, ansi):
        self.r = rnd
        self.ansi = ansi  # the file is written in code page 932

    def num(self):
        r = self.r
        k = r.random()
        if k < 0.25:
            return r.choice(ODD_NUMBERS)
        if k < 0.45:
            return str(r.randint(-100000, 100000))
        if k < 0.75:
            return repr(round(r.uniform(-1e4, 1e4), r.randint(0, 17)))
        if k < 0.9:
            return "%.*g" % (r.randint(1, 20), r.uniform(-1, 1) * 10 ** r.randint(-30, 30))
        return repr(r.uniform(-1e6, 1e6))

    def int_(self):
        r = self.r
        if r.random() < 0.2:
            return r.choice(ODD_NUMBERS)
        return str(r.randint(-5, 400))

    def nums(self, n):
        return [self.num() for _ in range(n)]

    def japanese(self, maxparts=6):
        r = self.r
        pool = JAPANESE + ([] if self.ansi else BEYOND_CP932) + WORDS
        parts = [r.choice(pool) for _ in range(r.randint(1, maxparts))]
        sep = r.choice(["", " ", "  ", "\t"])
        return sep.join(parts)

    def colour(self):
        r = self.r
        k = r.random()
        if k < 0.7:
            return str(100 + r.randint(1, 256))
        if k < 0.8:
            return str(r.randint(0, 9))
        if k < 0.9:
            return "10"
        return r.choice(["357", "100", "-1", "", "1e2", "101.5", "+101"])

    def attribute(self):
        r = self.r
        hexd = "0123456789ABCDEFabcdefG"
        kind = r.randint(0, 15)
        if kind == 0:
            return "lg" + r.choice(hexd) + r.choice(["", "", " " + self.int_()])
        if kind == 1:
            return "ly" + r.choice(hexd) + r.choice(["", "", " " + self.int_()])
        if kind in (2, 3, 4):
            c = self.colour()
            line = "lc" + c
            if c == "10" or r.random() < 0.1:
                line += " " + self.int_()
            return line
        if kind == 5:
            return "lt" + r.choice(["1", "2", "5", "9", "0", "-1", ""])
        if kind == 6:
            return "lw" + r.choice(["0", "1", "25", "-1", "100", "30000", "x", ""])
        if kind == 7:
            return "cn$" + r.choice(["", "ＭＳ ゴシック", "\"ＭＳ 明朝", "Arial", self.japanese(2)])
        if kind == 8:
            k = r.choice(["0", "1", "3", "10", "11", "-2"])
            if k == "0" and r.random() < 0.7:
                return "cn0 " + " ".join(self.nums(3) + [self.int_()])
            return "cn" + k
        if kind == 9:
            return "cc" + r.choice("0123456789x")
        if kind == 10:
            return "z" + str(r.randint(1, 5))
        if kind == 11:
            return "pn" + self.colour()
        if kind == 12:
            return r.choice(["lgn", "lyn"]) + r.choice(["", " "]) + self.japanese(3)
        if kind == 13:
            no = r.choice(["1", "5", "99", "0", "100", "12"])
            suffix = r.choice(["", "-", "ln", "ci", "ch", "ci-"])
            return "hp" + no + suffix + " " + " ".join(self.nums(2))
        if kind == 14:
            return "hhp" + r.choice(["5", "12", "0", "x"]) + r.choice(["", "ln", "ci", "ch"])
        return r.choice(["pl", "msg", "#"])

    def header(self):
        r = self.r
        kind = r.randint(0, 9)
        if kind == 0:
            return "file=" + r.choice(["C:\\図面\\平面図.jww", "D:\\a b\\c.jww", ""])
        if kind == 1:
            return "hk " + self.num()
        if kind == 2:
            return "hs " + " ".join(self.nums(r.choice([16, 16, 15, 3])))
        if kind == 3:
            return "hzs " + " ".join(self.nums(2))
        if kind == 4:
            word = r.choice(["hcw", "hch", "hcd", "hcc"])
            return word + " " + " ".join(self.nums(r.choice([10, 10, 9])))
        if kind == 5:
            return "bz"
        if kind == 6:
            return "hn " + " ".join(self.nums(r.choice([4, 4, 3])))
        if kind == 7:
            return "hrgb " + " ".join(self.int_() for _ in range(r.choice([8, 20, 400])))
        if kind == 8:
            return "hd"
        return "hq"

    def text(self):
        r = self.r
        body = self.japanese()
        if r.random() < 0.7:
            body = "\"" + body
        if r.random() < 0.05:
            body = "\"" + "長い文字列" * r.randint(200, 2000)
        return r.choice(TEXT_WORDS) + " " + " ".join(self.nums(4)) + " " + body

    def solid(self):
        r = self.r
        npts = r.choice([2, 3, 4, 4])
        pts = []
        for _ in range(npts):
            if pts and r.random() < 0.4:
                px, py = r.choice(pts)
                if r.random() < 0.3:
                    px = repr(float(px) + r.choice([1e-13, 1e-11, -1e-13]))
                pts.append((px, py))
            else:
                pts.append((repr(round(r.uniform(-100, 100), 2)), repr(round(r.uniform(-100, 100), 2))))
        return "sl " + " ".join(x + " " + y for x, y in pts)

    def entity(self):
        r = self.r
        kind = r.randint(0, 13)
        if kind <= 3:
            return " ".join(self.nums(4))
        if kind == 4:
            return "ci " + " ".join(self.nums(3))
        if kind == 5:
            return "ci " + " ".join(self.nums(7))
        if kind in (6, 7):
            return self.text()
        if kind == 8:
            return "pt " + " ".join(self.nums(2))
        if kind == 9:
            return "pt " + " ".join(self.nums(4) + [self.int_()])
        if kind == 10:
            return "BL " + " ".join(self.nums(2)) + " " + r.choice(["BLK1", "部品", "a\"b"])
        if kind == 11:
            return self.solid()
        if kind == 12:
            return r.choice(["sc", "se", "so", "sg"]) + " " + " ".join(self.nums(7)) + " " + self.int_()
        # Near misses: a word with the wrong count falls through.
        word = r.choice(["ci", "pt", "sl", "BL", "hs", "hn", "cs", "xx", "sc"])
        return word + " " + " ".join(self.nums(r.randint(0, 8)))

    def dimension(self):
        lines = ["msg", " ".join(self.nums(4))]
        if self.r.random() < 0.3:
            lines.append(self.attribute())
        lines.append("cs " + " ".join(self.nums(4)) + " \"" + self.japanese(3))
        return lines

    def polyline(self):
        lines = ["pl"] + [" ".join(self.nums(4)) for _ in range(self.r.randint(1, 8))]
        return lines + (["#"] if self.r.random() < 0.8 else [])

    def mangle(self, line):
        """Blanks and tabs where the reader must take them as it does."""
        r = self.r
        k = r.random()
        if k < 0.05:
            return "  " + line
        if k < 0.1:
            return line + " "
        if k < 0.15:
            return line.replace(" ", r.choice(["\t", "  ", " \t "]))
        return line

    def document(self):
        r = self.r
        lines = []
        if r.random() < 0.8:
            lines.append("hd")
        for _ in range(r.randint(0, 8)):
            lines.append(self.header())
        size = r.choice([5, 20, 60, 150, 400]) if r.random() < 0.97 else r.randint(1000, 2500)
        while len(lines) < size:
            k = r.random()
            if k < 0.3:
                lines.append(self.attribute())
            elif k < 0.85:
                lines.append(self.entity())
            elif k < 0.92:
                lines.extend(self.polyline())
            elif k < 0.97:
                lines.extend(self.dimension())
            elif k < 0.985:
                lines.append(self.header())
            elif k < 0.99:
                lines.append(" ".join(self.nums(r.choice([3, 500]))))  # more tokens than the reader keeps
            else:
                lines.append(r.choice(["", " ", "\"", "\t", "日本語だけの行"]))
        return [self.mangle(line) for line in lines]


ENCODINGS = ["utf-8", "utf-8-sig", "utf-16-le", "utf-16-be", "cp932"]


def encode(rnd, lines, enc):
    eol = rnd.choice(["\r\n"] * 6 + ["\n", "\r", "mixed"])
    text = ""
    for i, line in enumerate(lines):
        last = i == len(lines) - 1
        end = rnd.choice(["\r\n", "\n", "\r"]) if eol == "mixed" else eol
        if last and rnd.random() < 0.2:
            end = ""
        text += line + end
    if enc == "utf-16-le":
        return b"\xff\xfe" + text.encode("utf-16-le", "surrogatepass")
    if enc == "utf-16-be":
        return b"\xfe\xff" + text.encode("utf-16-be", "surrogatepass")
    return text.encode(enc)


def lone_0x80(data):
    """True when code page 932 reads a lone byte 80 in data: Windows takes it
    for U+0080, the C library for no character (see tools/check-windows.sh)."""
    i = 0
    while i < len(data):
        b = data[i]
        if 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC:
            i += 2
            continue
        if b == 0x80:
            return True
        i += 1
    return False


def widths_file(rnd, bom):
    values = [str(rnd.randint(0, 400)), str(rnd.randint(0, 400))]
    for _ in range(256):
        values.append(rnd.choice(["-1", "-1", "0", "25", "50", str(rnd.randint(1, 30000)),
                                  "30001", "-5", "x", " 35 ", "1e2", "+7"]))
    text = "\r\n".join(values) + "\r\n"
    return (b"\xef\xbb\xbf" if bom else b"") + text.encode("utf-8")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--count", type=int, default=2000)
    ap.add_argument("--seed", type=int, default=58)
    ap.add_argument("--every", type=int, default=1)
    ap.add_argument("--copy", action="append", default=[], help="a folder of files to copy")
    ap.add_argument("--side", action="append", default=[], help="an output folder to make")
    a = ap.parse_args()

    out = a.out
    cases = os.path.join(out, "cases")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(os.path.join(out, "widths"))
    files = []  # (folder under cases, name without extension)

    for i in range(a.count):
        # Each file from a seed of its own: the slice holds the same files as
        # the long run.
        if i % a.every:
            continue
        rnd = random.Random(a.seed * 1000003 + i)
        enc = rnd.choice(ENCODINGS)
        gen = Gen(rnd, ansi=enc == "cp932")
        lines = gen.document()
        for line in lines:
            assert not KNOWN_CP932_DIFFERENCES.intersection(line)
        data = encode(rnd, lines, enc)
        if enc == "utf-8" and lone_0x80(data):
            # UTF-8 without its mark is read in the ANSI code page.
            data = b"\xef\xbb\xbf" + data
        folder = "g%02d" % (i // 100)
        os.makedirs(os.path.join(cases, folder), exist_ok=True)
        with open(os.path.join(cases, folder, "%04d.txt" % i), "wb") as f:
            f.write(data)
        files.append((folder, "%04d" % i))

    for n, src in enumerate(a.copy):
        for base, _, names in sorted(os.walk(src)):
            for name in sorted(names):
                rel = os.path.relpath(os.path.join(base, name), src)
                folder = "corpus%d/%s" % (n, os.path.dirname(rel)) if os.path.dirname(rel) else "corpus%d" % n
                os.makedirs(os.path.join(cases, folder), exist_ok=True)
                stem = name.replace(".", "_")
                shutil.copyfile(os.path.join(base, name), os.path.join(cases, folder, stem + ".txt"))
                files.append((folder, stem))

    rnd = random.Random(a.seed)
    widths = []
    for k in range(3):
        name = "w%d.dat" % k
        with open(os.path.join(out, "widths", name), "wb") as f:
            f.write(widths_file(rnd, bom=k != 2))
        widths.append(["--widths", "../widths/" + name])
    settings = [
        ["--set", "1=25"],
        ["--set", "1=0", "--set", "2=50", "--set", "8=100", "--set", "256=30000"],
        widths[0],
        widths[1] + ["--set", "3=-1", "--set", "5=7"],
        widths[2],
        [],
    ]

    jobs = []
    for i, (folder, stem) in enumerate(files):
        src = "../cases/%s/%s.txt" % (folder, stem)
        base = "%s/%s" % (folder, stem)
        w = settings[i % len(settings)]
        jobs.append([base + "-count", "--count", src])
        jobs.append([base + "-json", "--dry-run", "--json"] + w + [src])
        jobs.append([base + "-rewrite"] + w + ["--out", base + ".txt", src])
        jobs.append([base + "-svg"] + w + ["--svg", base + ".svg", src])
    with open(os.path.join(out, "jobs.tsv"), "w", encoding="utf-8", newline="\n") as f:
        for job in jobs:
            f.write("\t".join(job) + "\n")
    for side in a.side:
        for folder in sorted({folder for folder, _ in files}):
            os.makedirs(os.path.join(out, side, folder), exist_ok=True)
    made = sum(1 for folder, _ in files if not folder.startswith("corpus"))
    print("%d files (%d generated, %d copied)" % (len(files), made, len(files) - made))


if __name__ == "__main__":
    main()
