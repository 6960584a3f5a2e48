#!/usr/bin/env python3
"""Writes a workbook for the tests with the spreadsheet libraries themselves.

Usage: make_workbook.py LAYOUT.json OUT
LAYOUT: {"format": "xlsx" | "xls", "encrypted": true (optional),
       "sheets": {"Sheet1": [[row, col, value, number_format or null], ...]}}
A value {"time": "08:30"} is a time of day, {"date": "2026-03-01"} a date;
rows and columns count from 1.

The libraries at hand cannot encrypt, so an "encrypted" workbook carries what
a password-protected one is recognised by: an .xlsx becomes a compound file
holding an "EncryptedPackage" stream, an .xls gets a FILEPASS record after its
first BOF. Its contents stay unreadable to anyone who does not check either.
"""
import datetime
import json
import sys


def value_of(v):
    if isinstance(v, dict) and "time" in v:
        parts = [int(p) for p in v["time"].split(":")]
        while len(parts) < 3:
            parts.append(0)
        return datetime.time(*parts)
    if isinstance(v, dict) and "date" in v:
        return datetime.date.fromisoformat(v["date"])
    return v


def write_xlsx(layout, out):
    import openpyxl
    wb = openpyxl.Workbook()
    wb.remove(wb.active)
    for name, cells in layout["sheets"].items():
        ws = wb.create_sheet(name)
        for row, col, v, fmt in cells:
            c = ws.cell(row=row, column=col, value=value_of(v))
            if fmt:
                c.number_format = fmt
    wb.save(out)


def write_xls(layout, out):
    import xlwt
    wb = xlwt.Workbook()
    for name, cells in layout["sheets"].items():
        ws = wb.add_sheet(name)
        for row, col, v, fmt in cells:
            v = value_of(v)
            if isinstance(v, datetime.time):
                style = xlwt.easyxf(num_format_str=fmt or "hh:mm")
                ws.write(row - 1, col - 1, v, style)
            elif isinstance(v, datetime.date):
                ws.write(row - 1, col - 1, v, xlwt.easyxf(num_format_str=fmt or "yyyy-mm-dd"))
            elif fmt:
                ws.write(row - 1, col - 1, v, xlwt.easyxf(num_format_str=fmt))
            else:
                ws.write(row - 1, col - 1, v)
    wb.save(out)


def compound(stream_name, data, out):
    """A compound file with one stream, written by xlwt's own writer."""
    import struct
    from xlwt.CompoundDoc import XlsDoc

    class Doc(XlsDoc):
        def _build_directory(self):
            super()._build_directory()
            old = "Workbook\x00".encode("utf-16-le")
            new = (stream_name + "\x00").encode("utf-16-le")
            at = 128
            entry = self.dir_stream[at:at + 66]
            assert entry.startswith(old)
            self.dir_stream = (self.dir_stream[:at] + new.ljust(64, b"\x00")
                               + struct.pack("<H", len(new)) + self.dir_stream[at + 66:])

    Doc().save(out, data)


def main():
    import struct
    layout = json.load(open(sys.argv[1], encoding="utf-8"))
    out = sys.argv[2]
    xls = layout.get("format") == "xls"
    if not layout.get("encrypted"):
        (write_xls if xls else write_xlsx)(layout, out)
        return
    if xls:
        import xlwt
        book = xlwt.Workbook()
        for name, cells in layout["sheets"].items():
            ws = book.add_sheet(name)
            for row, col, v, fmt in cells:
                ws.write(row - 1, col - 1, value_of(v))
        data = book.get_biff_data()
        bof_len = struct.unpack_from("<H", data, 2)[0]
        at = 4 + bof_len
        filepass = struct.pack("<HHHHH", 0x002F, 6, 0, 0x1234, 0x5678)
        compound("Workbook", data[:at] + filepass + data[at:], out)
    else:
        import io
        buf = io.BytesIO()
        write_xlsx(layout, buf)
        compound("EncryptedPackage", bytes(b ^ 0x5A for b in buf.getvalue()), out)


if __name__ == "__main__":
    main()
