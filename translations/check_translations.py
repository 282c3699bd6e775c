#!/usr/bin/env python3
"""Checks the translations against the sources.

Usage: check_translations.py LUPDATE TS... -- SOURCE...

lupdate, run on a copy of each .ts file with the sources, must leave it as it is: a text of the
sources missing from the file, or one the sources no longer have, shows as a difference. Every
entry must then be finished, with the same %1, %2... as its source.
"""
import filecmp
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def placeholders(text):
    return sorted(set(re.findall(r"%\d", text or "")))


def problems_of(ts):
    problems = []
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            where = f"{ts.name}: {name}: {source!r}"
            kind = translation.get("type") if translation is not None else "missing"
            if kind:
                problems.append(f"{where} is {kind}")
                continue
            forms = translation.findall("numerusform") or [translation]
            for form in forms:
                if not (form.text or "").strip():
                    problems.append(f"{where} has an empty translation")
                elif placeholders(form.text) != placeholders(source):
                    problems.append(f"{where} does not keep the placeholders of its source")
    return problems


def main(argv):
    split = argv.index("--")
    lupdate, ts_files, sources = argv[1], [Path(p) for p in argv[2:split]], argv[split + 1 :]
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        listing = Path(scratch) / "sources.lst"
        listing.write_text("\n".join(sources) + "\n", encoding="utf-8")
        for ts in ts_files:
            copy = Path(scratch) / ts.name
            shutil.copyfile(ts, copy)
            # The English file holds only the texts with a count, which need its plural forms.
            plurals_only = ["-pluralonly"] if ts.name.startswith("plurals_") else []
            subprocess.run(
                [lupdate, "-silent", "-locations", "none", "-no-obsolete", *plurals_only,
                 f"@{listing}", "-ts", str(copy)],
                capture_output=True,
                text=True,
                check=True,
            )
            if not filecmp.cmp(ts, copy, shallow=False):
                problems.append(
                    f"{ts.name} is not what lupdate makes of the sources; run the "
                    "update_translations target (lupdate -pluralonly for plurals_en.ts) and "
                    "translate what it adds"
                )
                # The entries lupdate added are the ones to name.
                problems += problems_of(copy)
            else:
                problems += problems_of(ts)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
