// Text: phrase and block elements, headings, lists, fonts and rules.
#include "core/inspector/element_classes.h"
#include "core/inspector/element_rows.h"

namespace webtrel::inspector {

using namespace rows;

// Only the common block is placed, at 0, and rows 6 to 20 are cleared after it.
ABBR::ABBR() {
    SetRows(Attributes, 0, kCommonAttributes);
    ClearRows(Attributes, 6, 20);
}

BLOCKQUOTE::BLOCKQUOTE() {
    // The constructors from here on write from row 6 onward and clear nothing, so any row they do
    // not assign keeps the value it already had.
    Attributes[6] = "cite=URL|";
}

DEL::DEL() {
    Attributes[7] = "datetime=";
}

INS::INS() {
    Attributes[7] = "datetime=";
}

H1::H1() {
    Attributes[6] = "align=left|center|right|justify|";
}

PRE::PRE() {
    Attributes[6] = "width=0|1|2|3|4|5|6|7|8|9|";
}

DIR::DIR() {
    Attributes[6] = "compact=";
}

OL::OL() {
    SetRows(Attributes, 6, {"type=1|A|a|I|i|", "compact=", "start=0|1|2|3|4|5|6|7|8|9|"});
}

UL::UL() {
    SetRows(Attributes, 6, {"type=disc|square|circle|", "compact="});
}

LI::LI() {
    Attributes[6] = "type=disc|square|circle|round|";
}

FONT::FONT() {
    SetRows(Attributes, 6,
            {"size=1|2|3|4|5|6|7|", "color=COLOR|",
             "face=Arial|Arial Black|Courier New|Comic Sans MS|Dauphin|MS Sans Serif|Tahoma|Times "
             "New Roman|"});
}

BASEFONT::BASEFONT() {
    SetRows(Attributes, 0,
            {"size=1|2|3|4|5|6|7|", "color=COLOR|", "face=", "id=ID", "class=", "lang=pl|",
             "dir=ltr|rtl|", "title=", "style="});
    // BASEFONT spells out all nine of its rows instead of using the common block, then clears from
    // row 9.
    ClearRows(Attributes, 9, 20);
}

HR::HR() {
    SetRows(Attributes, 6,
            {"align=left|center|right|", "noshade=", "size=1|2|3|4|5|6|7|",
             "width=20%|30%|40%|50%|100%|"});
}

} // namespace webtrel::inspector
