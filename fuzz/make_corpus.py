#!/usr/bin/env python3
"""Writes the seed corpus of each fuzz target into corpus/<target>/seed-*.bin.

Inputs that a fuzzer found to break something are kept beside them as crash-<what>.bin and
are not touched here. Run again after changing the seeds; files are overwritten.
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
BOM = b"\xef\xbb\xbf"
POLISH = "Zażółć gęślą jaźń. Źdźbło, Łódź, ŚĆŃ ĄĘ Ó."
POLISH_UTF8 = POLISH.encode()
POLISH_CP1250 = POLISH.encode("cp1250")
POLISH_ISO = POLISH.encode("iso8859_2")
rng = random.Random(1250)


def noise(n, alphabet):
    return bytes(rng.choice(alphabet) for _ in range(n))


FILE_SEEDS = {
    "empty": b"",
    "ascii_crlf": b"<html>\r\n<body>x</body>\r\n</html>\r\n",
    "lf": b"<p>\n<b>x</b>\n</p>\n",
    "lone_cr": b"a\rb\rc",
    "mixed_breaks": b"a\r\nb\nc\rd\r\r\ne\n\rf",
    "cr_cr_lf_first_line": b"<html>\r\r\n<body>\r\n",
    "head_lf_body_crlf": b"head\nbody\r\n",
    "no_final_break": b"one\r\ntwo",
    "bom": BOM,
    "bom_text": BOM + POLISH_UTF8 + b"\r\n",
    "bom_invalid_bytes": BOM + b"\xff\xfe\xc5 \xb9\x80\xed\xa0\x80\r\n",
    "utf8": POLISH_UTF8 + b"\n",
    "utf8_one_stray_byte": POLISH_UTF8.replace("Ź".encode(), "Ź".encode() + b"\xb9") + b"\r\n",
    "utf8_z_acute_stray": "Ź".encode() * 4 + b"\xb9\n",
    "utf8_three_to_one": "ąęś".encode() + b"\xb9",
    "utf8_four_to_one": "ąęść".encode() + b"\xb9",
    "utf8_cut_at_end": POLISH_UTF8 + b"\xe2\x82",
    "surrogate": b"\xed\xa0\x80",
    "overlong": b"\xc0\xaf\xe0\x80\xaf\xf0\x80\x80\xaf",
    "beyond_max": b"\xf4\x90\x80\x80\xf5\x80",
    "cp1250": b"<p>" + POLISH_CP1250 + b"</p>\r\n",
    "iso8859_2": b"<p>" + POLISH_ISO + b"</p>\n",
    "stored_letters": b"\xb1\xb6\xbc\xa1\xa6\xac&oacute;&Oacute;\xb9\x9c\x9f\xa5\x8c\x8f\xf3\xd3",
    "oacute_split": b"&oacute&oacute;&Oacute &OACUTE;&#243;&",
    "legacy_one_sequence": b"\xb1 \xb6 \xbc \xea \xf1 \xc5\xb9 \xe6 \xb3\n",
    "ciezki": b"CI\xca\xafKI\r\n",
    "nul_bytes": b"a\x00b\x00\r\n\x00\xc5\xb9\x00",
    "all_bytes": bytes(range(256)),
    "undefined_cp1250": b"\x81\x83\x88\x90\x98\x80\x9f",
    "long_line_utf8": ("ł" * 300).encode(),
    "noise_high": noise(200, list(range(0x80, 0x100)) + [0x0A, 0x0D, 0x20]),
    "noise_mixed": noise(300, list(range(256))),
    "noise_utf8ish": bytes(b for ch in rng.choices("aą\r\nźŻ€😀→Ж中", k=120) for b in ch.encode())
    + b"\xb9",
}

TEXT_SEEDS = {
    "empty": b"",
    "ascii": b"<p>plain</p>\r\n",
    "polish": POLISH_UTF8 + b"\r\n",
    "cyrillic_pasted": "Zażółć Жизнь ok\r\n".encode(),
    "emoji_pasted": "a 😀 b → c € d\n".encode(),
    "cjk": "中文字\r".encode(),
    "longest_references": b"\xf4\x8f\xbf\xbf\xef\xbf\xbf\xdf\xbf" * 20,
    "invalid_pasted": b"a\xffb\x80c\xc5d\xe2\x82e",
    "surrogate": b"\xed\xa0\x80\xed\xbf\xbf",
    "overlong": b"\xc0\xaf\xe0\x80\xaf\xf0\x80\x80\xaf",
    "cut_at_end": "€".encode()[:2],
    "starts_with_bom": BOM + b"x\r\n",
    "oacute_typed": "&oacute; ó Ó &Oacute;".encode(),
    "ambiguous_letters": "± ¦ ¬ ˇ ¶ Ľ ą ś ź Ą Ś Ź".encode(),
    "c1_controls": "\u0081\u0083\u0088\u0090\u0098".encode(),
    "all_code_page": bytes(range(0x20, 0x80)) + bytes(range(0x80, 0x100)).decode("cp1250", "ignore").encode(),
    "breaks": b"\r\n\r\r\n\n\r",
    "noise_mixed": noise(300, list(range(256))),
    "greek_arabic": "αβγ مرحبا\r\n".encode(),
    "max_two_byte": "\u07ff\u0800\u0080".encode(),
    "max_code_point": "\U0010ffff\U00010000".encode(),
    "entity_like": b"&#8594; &#; &# &oacute&Oacute;;",
    "nul_and_high": b"\x00\xb9\x00\xc4\x85\x00",
    "long_polish": ("zażółć gęślą jaźń " * 30).encode(),
    "noise_utf8": "".join(rng.choices("aą\r\nźŻ€😀→Ж中\u07ff\uffff", k=150)).encode(),
}

BOOKMARK_SEEDS = {
    "empty": b"",
    "one": b'<a name="top">x</a>',
    "two": b'<p><a name="a"></a><a name="b"></a></p>',
    "empty_name": b'<a name="">x</a><a name="n">',
    "unclosed": b'<a name="open',
    "across_lines": b'<a name="one\r\ntwo">',
    "upper_case": b'<A NAME="x"><a  name="y"><a name=\'z\'>',
    "nested": b'<a name="<a name="x">">',
    "polish": '<a name="żółć">'.encode(),
    "repeated": b'<a name="x">' * 20,
    "quote_only": b'<a name="""',
    "opener_at_end": b'text <a name="',
    "prefix_only": b'<a name=',
    "href_and_name": b'<a href="#x">x</a> <a name="x">',
    "name_second": b'<a href="y" name="x">',
    "two_blanks": b'<a  name="x"><a\tname="y">',
    "entity_in_name": b'<a name="&amp;&quot;">',
    "nul_in_name": b'<a name="a\x00b">',
    "overlapping": b'<a name="<a name="<a name="x">',
    "long_name": b'<a name="' + b"n" * 300 + b'">',
}

LINK_SEEDS = {
    "empty": b"",
    "same_folder": b"/home/u/site/index.html\x00/home/u/site/img/a.png",
    "up_two": b"/home/u/site/a/b/index.html\x00/home/u/site/c.png",
    "other_root": b"index.html\x00/tmp/x y.png",
    "escapes": b"/a/b.html\x00/a/c #%?.html",
    "backslash_linux": b"/a/b.html\x00/a/c\\d.html",
    "windows": b"C:\\site\\index.html\x00C:\\site\\img\\a.png",
    "windows_drives": b"C:\\site\\index.html\x00D:\\a b\\c.png",
    "windows_mixed_slashes": b"C:/site\\x/index.html\x00C:\\site/y/a.png",
    "unc": b"\\\\server\\share\\a\\index.html\x00\\\\server\\share\\b\\c.png",
    "unc_other_share": b"\\\\server\\one\\index.html\x00\\\\server\\two\\c.png",
    "unc_short": b"\\\\server\x00\\\\server",
    "drive_only": b"C:\x00C:",
    "polish": "/dom/żółć/a.html\x00/dom/gęś/b.png".encode(),
    "no_nul": b"/only/one/path",
    "two_nuls": b"/a\x00/b\x00/c",
    "same_file": b"/a/b.html\x00/a/b.html",
    "file_is_folder_above": b"/a/b/c.html\x00/a",
    "relative_both": b"a/b.html\x00a/c/d.html",
    "trailing_slash": b"/a/b/\x00/a/b/c/",
    "double_slashes": b"//a//b.html\x00//a//c.html",
    "dots": b"/a/./b/../c.html\x00/a/d.html",
    "windows_lower_drive": b"c:\\site\\index.html\x00C:\\site\\a.png",
    "windows_and_linux": b"C:\\site\\index.html\x00/home/u/a.png",
    "percent_already": b"/a/b.html\x00/a/c%20d.html",
    "only_separators": b"\\\\\x00////",
}

DESCRIPTOR_SEEDS = {
    "empty": b"",
    "name_only": b"align=",
    "choices": b"align=left|right|center|",
    "trailing_text": b"align=left|right|tail",
    "url": b"href=URL|",
    "colour": b"bgcolor=COLOR|",
    "no_equals": b"a|b|",
    "two_equals": b"a=b=c|d|",
    "blank_name": b" name =x|",
    "empty_options": b"x=||||",
    "bars_only": b"||",
    "equals_only": b"=",
    "equals_bar": b"=|",
    "url_second": b"href=x|URL|",
    "url_lower": b"href=url|",
    "colour_with_more": b"color=COLOR|red|",
    "blank_options": b"a= | |",
    "polish_options": "wyrównanie=lewo|prawo|środek|".encode(),
    "nul": b"a\x00=b|\x00|",
    "long": b"n=" + b"o|" * 200,
    "no_bar": b"name=value",
}

SETTINGS_SEEDS = {
    "empty": b"",
    "first_run": b"[options]\nhex=1\nrgb=0\nno=0\nnr=0\nfirefox=/usr/bin/firefox\nie=\n"
    b"opera=\nnetscape=\nchrome=\nsafari=\n",
    "crlf_and_comments": b"; kept\r\n[other]\r\nkey=value\r\n\r\n[options]\r\nrgb=1\r\n",
    "numbers": b"[options]\nnr=$7F\nhex=0x0\nno=-1\nrgb=99999999999\n",
    "doubled": b"[options]\nhex=1\n[options]\nhex=0\nhex=1\n",
    "multi_line": b"[options]\nfirefox=<<<END\n/a\n/b\nEND\n",
    "bom_and_quotes": b"\xef\xbb\xbf[options]\nopera=\"/opt/o p\"\n",
    "cp1250_path": "[options]\nsafari=/home/Łódź/ś\n".encode("cp1250"),
    "broken_lines": b"[options\n=\n[]\nkey\n==x\n[options]\n nr = 3 \n",
}

PAGE = (
    "<!DOCTYPE html>\r\n<html>\r\n  <head>\r\n    <title>Zażółć</title>\r\n"
    "    <!-- styl -->\r\n\t<style>p  {  color: red; }</style>\r\n  </head>\r\n"
    "  <body>\r\n    <p>gęślą  jaźń</p>\r\n  </body>\r\n</html>\r\n"
).encode()

COMPRESSOR_SEEDS = {
    "empty": b"",
    "page": PAGE,
    "blanks": b"a  b     c  ",
    "breaks": b"one\r\ntwo\nthree\rfour \r\n    five",
    "tabs": b"a\tb \tc\t d",
    "comment": b"x<!-- note -->y",
    "conditional": b"<!--[if IE]><p>old</p><![endif]-->z",
    "short_comments": b"<!--><!--->a<!---->b",
    "closer_alone": b"a-->b--->c",
    "unclosed": b"a<!-- never closed",
    "marker_parts": b"<!- <! -- - -> <!-",
    "made_by_deleting": b"<!\r\n-- x -\r\n-> <\t!--",
    "around_comment": b" <!-- x --> ",
    "script": b"<script>if (a<!--b) x--;</script>",
    "php": b"<?php $a  =  1; // --> ?>",
    "polish_lf": "Zażółć  gęślą\njaźń".encode(),
    "invalid_bytes": b"\xff\xc5  \r\n\x80<!--\xe2\x82-->\xc0",
    "vt_ff": b"a\x0b\x0cb\x0b \x0c",
    "utf16_counts": "😀 € ą a".encode() + b"\xed\xa0\x80\xf4\x90\x80\x80",
    "long_indented": ("    <tr>\r\n      <!-- w -->\r\n\t\t<td>Łódź</td>   \r\n" * 40).encode(),
}


def search(choices, start, length, body):
    """A search input: choice bits (1 needle from the text in the other case, 2 upper case,
    4 from an offset), the offset byte, the needle length, then needle and text."""
    return bytes([choices, start, length]) + body


SEARCH_SEEDS = {
    "empty": b"",
    "ascii": search(0, 0, 3, b"ABCxx abc"),
    "exact_only": search(4, 1, 3, b"abcabc abc ABC"),
    "polish_upper": search(3, 4, 8, "Zażółć gęślą jaźń".encode()),
    "polish_lower": search(1, 0, 10, "ZAŻÓŁĆ GĘŚLĄ".encode()),
    "greek": search(3, 0, 10, "σοφος ΣΟΦΟΣ".encode()),
    "cyrillic": search(1, 2, 8, "Жизнь ЖИЗНЬ".encode()),
    "empty_needle": search(0, 0, 0, b"abc"),
    "from_past_end": search(4, 200, 1, b"aa"),
    "at_end": search(0, 0, 1, b"Zxyz"),
    "invalid": search(0, 0, 2, b"\xffBa\xffb"),
    "cut_sequence": search(0, 0, 1, b"\xc3\xc3\xb3"),
    "long_s_kelvin": search(0, 0, 2, "sk ſ\u212a".encode()),
    "micro_mu": search(1, 0, 2, "µ μ Μ".encode()),
    "long_text": search(5, 7, 12, ("<p class=\"tekst\">Zażółć gęślą jaźń text</p>\r\n" * 8).encode()),
    "crlf": search(0, 0, 3, b"\r\nYx\r\ny"),
}

RECOVERY_SEEDS = {
    "whole": b"Webtrel recovery 1\npath=/home/u/a%25.html\ncaption=a.html\nencoding=legacy\n"
    b"breaks=crlf\nbom=0\nfile=1 2049 12 3 1700000000000000000\ntext=3\n\nabc",
    "untrusted": b"Webtrel recovery 1\npath=/home/u/../a.html\nencoding=utf-16\nbreaks=lf\n"
    b"text=9\n\nabc",
    "later-field": b"Webtrel recovery 1\nencoding=utf-8\nbreaks=lf\nzoom=2\ntext=0\n\n",
}


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, "seed-" + name + ".bin"), "wb") as f:
            f.write(data)


def main():
    write("codec_fuzz", FILE_SEEDS)
    write("encode_fuzz", TEXT_SEEDS)
    write("bookmark_fuzz", BOOKMARK_SEEDS)
    write("link_path_fuzz", LINK_SEEDS)
    write("descriptor_fuzz", DESCRIPTOR_SEEDS)
    write("settings_fuzz", SETTINGS_SEEDS)
    write("compressor_fuzz", COMPRESSOR_SEEDS)
    write("search_fuzz", SEARCH_SEEDS)
    write("recovery_header_fuzz", RECOVERY_SEEDS)


if __name__ == "__main__":
    main()
