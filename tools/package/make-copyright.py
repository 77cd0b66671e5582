#!/usr/bin/python3
"""Writes the package's machine-readable copyright file: Quillmoor's own
paragraphs, then those of MuPDF, which the program links statically, taken
from Debian's copyright file of the MuPDF library so that its third-party
parts and their licences stay exactly as Debian records them.

usage: make-copyright.py QUILLMOOR_PARAGRAPHS MUPDF_COPYRIGHT OUT
"""
import re
import sys


def paragraphs(text):
    return [p for p in re.split(r"\n\s*\n", text.strip("\n")) if p.strip()]


def field(paragraph, name):
    match = re.search(r"^%s:[ \t]*(.*)$" % name, paragraph, re.M)
    return match.group(1).strip() if match else None


def licence_names(expression):
    """The licence short names of a License field's first line."""
    names = set()
    for part in re.split(r"\s+(?:or|and)\s+|,\s*", expression):
        part = part.strip()
        if part:
            names.add(part.split(" with ")[0].strip())
    return names


def moved_under(paragraph, folder):
    """A Files paragraph whose patterns name the files under `folder`."""
    lines = paragraph.split("\n")
    out, in_files = [], False
    for line in lines:
        if line.startswith("Files:"):
            in_files = True
            patterns = line[len("Files:"):].split()
            out.append("Files: " + " ".join(folder + p for p in patterns))
        elif in_files and line.startswith((" ", "\t")):
            out.append(" " * 7 + " ".join(folder + p for p in line.split()))
        else:
            in_files = False
            out.append(line)
    return "\n".join(out)


def main():
    own_path, mupdf_path, out_path = sys.argv[1:4]
    own = paragraphs(open(own_path, encoding="utf-8").read())
    mupdf = paragraphs(open(mupdf_path, encoding="utf-8").read())[1:]  # without its header

    files = [p for p in mupdf if p.startswith("Files:")]
    # Debian's packaging of MuPDF is not part of what is linked.
    files = [p for p in files if not all(f.startswith("debian/") for f in field(p, "Files").split())]
    used = set()
    for p in own + files:
        if field(p, "License") is not None and not p.startswith("License:"):
            used |= licence_names(field(p, "License"))
    licences = [p for p in mupdf if p.startswith("License:") and field(p, "License") in used]

    body = own + [moved_under(p, "mupdf/") for p in files] + licences
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("\n\n".join(body) + "\n")


if __name__ == "__main__":
    main()
