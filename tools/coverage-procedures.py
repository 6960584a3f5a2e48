#!/usr/bin/env python3
"""Lists the procedures a coverage run did not execute.

A procedure is a function of the programs' own code (shared/, hr/, fleet/,
tools/) named as every window, report, check and run that a menu, a button
or another procedure starts by name is: in capitals (`ATOST_T`), or, in the
fleet program, in small letters with underscores (`kel_lapas_r`).  The
programs' other functions are named in camel case; a helper named after its
procedure (`ata20_r_kind`) counts too.  The
counts come from the .gcda files the run left in the build folder (gcov's
JSON output); an inline function or template counted in several objects
counts as run when any of them ran it.

    tools/coverage-procedures.py BUILD_DIR SOURCE_DIR

Prints the procedures not run, one per line with its file, and a summary;
exits with 1 when there is any, less those listed with their reason in
tools/coverage-exempt.txt.
"""
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

PROCEDURE = re.compile(r"^[A-Z][A-Z0-9_]{2,}$|^[a-z][a-z0-9]*(_[a-z0-9]+)+$")
AREAS = ("shared", "hr", "fleet", "tools")


def gcda_files(build):
    for root, _, files in os.walk(build):
        for f in files:
            if f.endswith(".gcda"):
                yield os.path.join(root, f)


def run_gcov(batch, build):
    out = subprocess.run(["gcov", "-t", "-j", *batch], cwd=build, capture_output=True, text=True).stdout
    docs, dec, at = [], json.JSONDecoder(), 0
    while True:
        while at < len(out) and out[at].isspace():
            at += 1
        if at >= len(out):
            return docs
        doc, at = dec.raw_decode(out, at)
        docs.append(doc)


def qualified(demangled):
    """The function's qualified name, without its arguments."""
    depth = 0
    for i, c in enumerate(demangled):
        if c in "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "(" and depth == 0:
            return demangled[:i]
    return demangled


def main():
    build, top = (os.path.realpath(a) for a in sys.argv[1:3])
    exempt = {}
    exempt_file = os.path.join(top, "tools", "coverage-exempt.txt")
    if os.path.exists(exempt_file):
        for line in open(exempt_file, encoding="utf-8"):
            line = line.strip()
            if line and not line.startswith("#"):
                name, _, why = line.partition(" ")
                exempt[name] = why.strip()
    files = sorted(gcda_files(build))
    if not files:
        sys.exit("no .gcda files under " + build + ": run the tests of a coverage build first")
    batches = [files[i:i + 40] for i in range(0, len(files), 40)]
    counts = {}  # qualified name -> (count, file)
    with ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        for docs in pool.map(lambda b: run_gcov(b, build), batches):
            for doc in docs:
                cwd = doc.get("current_working_directory", build)
                for f in doc.get("files", []):
                    path = os.path.realpath(os.path.join(cwd, f["file"]))
                    rel = os.path.relpath(path, top)
                    if rel.startswith("..") or rel.split(os.sep)[0] not in AREAS:
                        continue
                    for fn in f.get("functions", []):
                        if fn["name"].startswith("_ZZ"):  # a lambda or a local class inside a function
                            continue
                        name = qualified(fn.get("demangled_name", fn["name"]))
                        if not PROCEDURE.match(name.rsplit("::", 1)[-1]):
                            continue
                        was = counts.get(name, (0, rel))
                        counts[name] = (max(was[0], fn["execution_count"]), was[1])
    missed = sorted((f, n) for n, (c, f) in counts.items() if c == 0 and n.rsplit("::", 1)[-1] not in exempt)
    for f, n in missed:
        print(f"{n}  ({f})")
    left = [n for n, (c, _) in counts.items() if c == 0 and n.rsplit("::", 1)[-1] in exempt]
    print(f"{len(counts)} procedures, {len(counts) - len(missed) - len(left)} run, "
          f"{len(left)} not run for a reason (tools/coverage-exempt.txt), {len(missed)} not run")
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
