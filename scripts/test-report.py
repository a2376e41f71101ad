#!/usr/bin/env python3
"""What the test runs of ./test.sh really did: the tests skipped, with their
reasons, and the test programs that ran no test at all.

  test-report.py [--stage NAME] [--junit FILE] [--gtest-log FILE...]
                 [--skip-list FILE] ...

--junit reads ctest's JUnit report (ctest --output-junit), --gtest-log the
output of a GoogleTest program run whole, --skip-list lines "NAME<TAB>REASON"
that a script wrote; each belongs to the --stage given before it. Prints
every skipped test with its reason, and exits 1 when a GoogleTest or Qt Test
program (its ctest shards taken together) passed no test. --quiet prints
only those.
"""

import re
import sys
import xml.etree.ElementTree as ET

GTEST_RUN = re.compile(r"^\[ RUN      \] (\S+)")
GTEST_SKIPPED = re.compile(r"^\[  SKIPPED \] (\S+)")
GTEST_SKIP_AT = re.compile(r"^.*(:\d+:|\(\d+\):) Skipped$")  # file:line or file(line)
GTEST_END = re.compile(r"^\[(       OK |  FAILED  |==========)\]")
GTEST_PASSED = re.compile(r"^\[  PASSED  \] (\d+) tests?\.")
GTEST_RAN = re.compile(r"^\[==========\] (\d+) tests? from .* ran\.")
QT_SKIP = re.compile(r"^SKIP   : (\S+) (.*)$")
QT_TOTALS = re.compile(r"^Totals: (\d+) passed, (\d+) failed, (\d+) skipped")


def scan(output):
    """The skipped cases with their reasons, and the count of cases passed
    (None where the output is no GoogleTest's or Qt Test's)."""
    skipped = []
    passed = None
    current = None
    reason = None
    for line in output.replace("\r", "").splitlines():
        m = GTEST_RUN.match(line)
        if m:
            current, reason = m.group(1), None
            continue
        if GTEST_END.match(line):
            current, reason = None, None
        if GTEST_SKIP_AT.match(line) and current:
            reason = []
            continue
        m = GTEST_SKIPPED.match(line)
        if m and current:  # not the summary's list after the run
            skipped.append((m.group(1), " ".join(reason or []) or "no reason given"))
            current, reason = None, None
            continue
        if reason is not None:
            reason.append(line.strip())
            continue
        m = GTEST_PASSED.match(line)
        if m:
            passed = (passed or 0) + int(m.group(1))
            continue
        m = GTEST_RAN.match(line)
        if m and passed is None and int(m.group(1)) == 0:
            passed = 0
            continue
        m = QT_SKIP.match(line)
        if m:
            skipped.append((m.group(1), m.group(2).strip()))
            continue
        m = QT_TOTALS.match(line)
        if m:
            passed = (passed or 0) + int(m.group(1))
    return skipped, passed


def main(argv):
    stage = ""
    quiet = False
    skipped = []  # (stage, name, reason)
    passed = {}  # (stage, program) -> cases passed
    i = 0
    while i < len(argv):
        opt = argv[i]
        if opt == "--quiet":
            quiet = True
            i += 1
        elif opt == "--stage":
            stage = argv[i + 1]
            i += 2
        elif opt == "--junit":
            for case in ET.parse(argv[i + 1]).getroot().iter("testcase"):
                name = case.get("name")
                out = case.findtext("system-out") or ""
                found, count = scan(out)
                if case.get("status") == "notrun" and not found:
                    lines = [l for l in out.splitlines() if l.startswith("SKIP")]
                    tag = case.find("skipped")
                    why = lines[-1] if lines else (tag.get("message") if tag is not None else "")
                    found = [(name, why or "not run")]
                elif case.get("status") == "notrun" and len(found) == 1:
                    found = [(name, found[0][1])]
                skipped += [(stage, n, r) for n, r in found]
                if count is not None:
                    program = re.sub(r"\.shard\d+$", "", name)
                    key = (stage, program)
                    # A case run alone that skipped is listed, not empty.
                    passed[key] = passed.get(key, 0) + count + (1 if found else 0)
            i += 2
        elif opt == "--gtest-log":
            i += 1
            while i < len(argv) and not argv[i].startswith("--"):
                with open(argv[i], encoding="utf-8", errors="replace") as f:
                    found, count = scan(f.read())
                skipped += [(stage, n, r) for n, r in found]
                program = re.sub(r"\.log$", "", argv[i].rsplit("/", 1)[-1])
                passed[(stage, program)] = count or 0
                i += 1
        elif opt == "--skip-list":
            with open(argv[i + 1], encoding="utf-8") as f:
                for line in f:
                    name, _, why = line.rstrip("\n").partition("\t")
                    skipped.append((stage, name, why))
            i += 2
        else:
            print(f"test-report.py: unknown argument {opt}", file=sys.stderr)
            return 2

    if not quiet:
        print(f"== skipped tests: {len(skipped)}")
        for st, name, why in skipped:
            print(f"  {st}: {name}: {why}")
    empty = sorted(k for k, n in passed.items() if n == 0)
    for st, program in empty:
        print(f"FAIL: {st}: {program} passed no test")
    return 1 if empty else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
