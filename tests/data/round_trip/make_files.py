#!/usr/bin/env python3
"""Writes the odd files that must survive open + save. Run from anywhere; rewrites them all."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BOM = b"\xef\xbb\xbf"
ZAZOLC_CP1250 = b"Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1"  # editing form
ZAZOLC_STORED = b"Za\xbf&oacute;\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1"  # as written to disk
POLISH_UTF8 = "<p>Zażółć gęślą jaźń. Źdźbło, Łódź, ŚĆŃ.</p>".encode()

FILES = {
    "breaks_mixed.html": b"<p>\r\na\nb\rc\r\r\nd\n\re\r\n",
    "breaks_lone_cr.html": b"one\rtwo\rthree\r",
    "breaks_lone_lf.html": b"one\ntwo\nthree\n",
    "breaks_cr_cr_lf_first.html": b"<html>\r\r\n<body>\r\n</body>\r\n",
    "head_lf_body_crlf.html": b"head\nbody\r\n",
    "no_final_break.html": b"line one\r\nline two",
    "only_breaks.txt": b"\r\n\n\r\r\r\n\n\n",
    "empty.txt": b"",
    "bom_only.txt": BOM,
    "bom_crlf.html": BOM + "<p>Źdźbło</p>\r\n".encode(),
    "bom_invalid_bytes.html": BOM + b"<p>\xff\xfe \xc5 \xb9\x80</p>\n\xed\xa0\x80\r",
    "nul_bytes.bin": b"a\x00b\x00\r\n\x00\x00\xc5\xb9\x00",
    "all_bytes.bin": bytes(range(256)),
    "all_bytes_twice_reversed.bin": bytes(range(256)) + bytes(reversed(range(256))),
    "invalid_utf8.bin": b"\xc0\xaf \xe0\x80\xaf \xf5\x80 \xed\xa0\x80 \xc5",
    "utf8_one_stray_byte.html": POLISH_UTF8.replace(b"\xc5\xb9d", b"\xc5\xb9\xb9d") + b"\r\n",
    "utf8_stray_byte_lf.html": b"\xb1" + "\nżółć\ngęś\njaźń\n".encode(),
    "utf8_polish.html": POLISH_UTF8 + b"\n",
    "utf8_cut_sequence_at_end.html": POLISH_UTF8 * 3 + b"\xe2\x82",
    "legacy_cp1250.html": b"<p>" + ZAZOLC_CP1250 + b"</p>\r\n<p>\x8c\x8f\xa5 \xa3\xaf</p>\r\n",
    "legacy_iso8859_2.html": b"<p>" + ZAZOLC_STORED + b"</p>\n<p>\xa6\xac\xa1</p>\n",
    "legacy_oacute.html": b"G&oacute;ra &Oacute;w &OACUTE; &oacute &oacute;&oacute;\r\n",
    "legacy_mixed_breaks.html": b"\xb1\r\xb6\n\xbc\r\n\xf3\r\r\n",
    "legacy_many_invalid_one_sequence.html": b"\xb1 \xb6 \xbc \xea \xf1 \xc5\xb9 \xe6 \xb3\n",
    "legacy_undefined_bytes.bin": b"\x81\x83\x88\x90\x98 and \x80\x9f\r\n",
}


def main():
    for name, data in FILES.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
