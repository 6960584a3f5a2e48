#!/usr/bin/python3
"""Prints, one JSON list, each text box content of a Word document's body
(both forms of a box, as they stand): its paragraphs' texts joined by "\r"
and whether its first run is bold.  python-docx opens documents only, so a
template package fails here."""
import json
import sys

import docx
from docx.oxml.ns import qn

d = docx.Document(sys.argv[1])
out = []
for box in d.element.body.iter(qn("w:txbxContent")):
    text = "\r".join("".join(t.text or "" for t in p.iter(qn("w:t"))) for p in box.iter(qn("w:p")))
    run = next(box.iter(qn("w:r")), None)
    props = run.find(qn("w:rPr")) if run is not None else None
    out.append({"text": text, "bold": props is not None and props.find(qn("w:b")) is not None})
print(json.dumps(out))
