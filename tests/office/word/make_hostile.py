#!/usr/bin/python3
"""Writes a hostile copy of a Word document for the reader's tests: the
package SOURCE with one part replaced, as OUT.

Usage: make_hostile.py SOURCE KIND N OUT
KIND:
  attributes  the main part's body opens with an element of N attributes
  rels        the package relationships open with an element of N attributes
  bomb        the main part padded with blanks to N MB (a few hundred kB packed)
  doctype     the main part has a document type declaring an entity of an
              element of N attributes, used in its body (N 0: a document
              type alone)
"""
import sys
import zipfile

source, kind, n, out = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]


def attributes(count):
    return b" ".join(b'a%d="%d"' % (i, i) for i in range(count))


with zipfile.ZipFile(source) as z:
    entries = [(info, z.read(info.filename)) for info in z.infolist()]

rels = next(info.filename for info, _ in entries if info.filename == "_rels/.rels")
main = "word/document.xml"
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
    for info, data in entries:
        if kind == "attributes" and info.filename == main:
            at = data.index(b">", data.index(b"<w:body")) + 1
            data = data[:at] + b"<w:p " + attributes(n) + b"/>" + data[at:]
        elif kind == "rels" and info.filename == rels:
            at = data.index(b">", data.index(b"<Relationships")) + 1
            data = data[:at] + b"<Extra " + attributes(n) + b"/>" + data[at:]
        elif kind == "doctype" and info.filename == main:
            at = data.index(b"?>") + 2
            if n:
                entity = b"<w:p " + attributes(n).replace(b'"', b"'") + b"/>"
                declared = b'<!DOCTYPE w:document [<!ENTITY e "' + entity + b'">]>'
                data = data[:at] + declared + data[at:]
                at = data.index(b">", data.index(b"<w:body")) + 1
                data = data[:at] + b"&e;" + data[at:]
            else:
                data = data[:at] + b"<!DOCTYPE w:document>" + data[at:]
        elif kind == "bomb" and info.filename == main:
            at = data.index(b"<w:body")
            data = data[:at] + b" " * (n * 1024 * 1024) + data[at:]
        z.writestr(info.filename, data, zipfile.ZIP_DEFLATED)
