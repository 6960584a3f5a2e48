#!/usr/bin/env python3
"""Writes a hostile or damaged .xlsx for the reader's tests.

Usage: make_hostile.py KIND OUT
KIND:
  bomb      the sheet part unpacks to 190 MB (a few hundred kB packed)
  styles    a styles part of 65 MB beside a small, good sheet
  toprow    a row numbered 2147483647
  pastrow   a row numbered 1048577 (one past the last)
  widerow   one row of 65,537 cells without references
  good      a small good workbook (A1 = "A1", B2 = "B2")
"""
import sys
import zipfile

WORKBOOK = (b'<?xml version="1.0" encoding="UTF-8"?>'
            b'<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            b'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
            b'<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>')
RELS = (b'<?xml version="1.0" encoding="UTF-8"?>'
        b'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        b'<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        b'relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
HEAD = b'<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
TAIL = b'</sheetData></worksheet>'
GOOD_ROWS = (b'<row r="1"><c r="A1" t="inlineStr"><is><t>A1</t></is></c></row>'
             b'<row r="2"><c r="B2" t="inlineStr"><is><t>B2</t></is></c></row>')


def padded(z, name, head, size, tail):
    """An entry of `size` bytes: head, blanks, tail, written in a stream."""
    with z.open(name, "w", force_zip64=True) as f:
        f.write(head)
        left = size - len(head) - len(tail)
        block = b" " * (1 << 20)
        while left > 0:
            n = min(left, len(block))
            f.write(block[:n])
            left -= n
        f.write(tail)


def main(kind, out):
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as z:
        z.writestr("xl/workbook.xml", WORKBOOK)
        z.writestr("xl/_rels/workbook.xml.rels", RELS)
        sheet = "xl/worksheets/sheet1.xml"
        if kind == "bomb":
            padded(z, sheet, HEAD, 190 * 1024 * 1024, GOOD_ROWS + TAIL)
        elif kind == "styles":
            padded(z, "xl/styles.xml",
                   b'<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">',
                   65 * 1024 * 1024, b'</styleSheet>')
            z.writestr(sheet, HEAD + GOOD_ROWS + TAIL)
        elif kind == "toprow":
            z.writestr(sheet, HEAD + b'<row r="2147483647"><c t="inlineStr"><is><t>x</t></is></c></row>'
                       b'<row><c t="inlineStr"><is><t>y</t></is></c></row>' + TAIL)
        elif kind == "pastrow":
            z.writestr(sheet, HEAD + GOOD_ROWS + b'<row r="1048577"><c t="inlineStr"><is><t>x</t></is></c></row>' + TAIL)
        elif kind == "widerow":
            cell = b'<c t="inlineStr"><is><t>x</t></is></c>'
            z.writestr(sheet, HEAD + b'<row r="1"><c t="inlineStr"><is><t>A1</t></is></c>' + cell * 65536 + b'</row>' + TAIL)
        elif kind == "good":
            z.writestr(sheet, HEAD + GOOD_ROWS + TAIL)
        else:
            sys.exit("unknown kind " + kind)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
