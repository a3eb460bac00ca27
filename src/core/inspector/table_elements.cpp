// Tables: td is also the base of every element class.
#include "core/inspector/element_classes.h"
#include "core/inspector/element_rows.h"

namespace webtrel::inspector {

using namespace rows;

// Each row string is an attribute name, an '=', and then choices, each closed by '|'. abbr=, axis=
// and char= list no choices.
TD::TD() {
    SetRows(Attributes, 0,
            {"colspan=0|1|2|3|4|5|6|7|8|9|", "rowspan=0|1|2|3|4|5|6|7|8|9|", "nowrap=nowrap|",
             "abbr=", "axis=", "headers=ID|", "scope=row|col|rowgroup|colgroup|", "bgcolor=COLOR|",
             "align=left|center|right|", "valign=top|middle|bottom|baseline|",
             "width=20%|30%|40%|50%|100%|", "height=20%|30%|40%|50%|100%|",
             "char=", "charoff=0|1|2|3|4|5|6|7|8|9|"});
    // The common block goes in at 14 because TD's own list fills rows 0 through 13. In every
    // constructor here, the element's own rows come first and the common ones follow directly.
    SetRows(Attributes, 14, kCommonAttributes);
    SetRows(Events, 0, kMouseKeyEvents);
}

TR::TR() {
    SetRows(Attributes, 0,
            {"bgcolor=COLOR|", "align=left|center|right|", "valign=top|middle|bottom|baseline|",
             "char=", "charoff=0|1|2|3|4|5|6|7|8|9|"});
    SetRows(Attributes, 5, kCommonAttributes);
    // Rows 11 to 20 are cleared. The common block starts at 5 and this clear begins six rows
    // later, the same gap of six that each constructor in this file leaves after its common block.
    ClearRows(Attributes, 11, 20);
}

TABLE::TABLE() {
    SetRows(Attributes, 0,
            {"bgcolor=COLOR|", "align=left|center|right|", "valign=top|middle|bottom|baseline|",
             "width=20%|30%|40%|50%|100%|", "height=20%|30%|40%|50%|100%|",
             "cellspacing=0|1|2|3|4|5|6|7|8|9|", "cellpadding=0|1|2|3|4|5|6|7|8|9|",
             "summary=", "frame=border|void|above|below|hsides|vsides|lhs|rhs|box|",
             "rules=all|none|groups|rows|cols|", "border=0|1|2|3|4|5|"});
    SetRows(Attributes, 11, kCommonAttributes);
    ClearRows(Attributes, 17, 20);
}

TBODY::TBODY() {
    SetRows(Attributes, 0,
            {"align=left|center|right|justify|char|", "valign=top|middle|bottom|baseline|",
             "char=", "charoff=0|1|2|3|4|5|6|7|8|9|"});
    SetRows(Attributes, 4, kCommonAttributes);
    ClearRows(Attributes, 10, 20);
}

COL::COL() {
    SetRows(Attributes, 0,
            {"align=left|center|right|justify|char|", "valign=top|middle|bottom|baseline|",
             "width=20%|30%|40%|50%|100%|", "span=0|1|2|3|4|5|6|7|8|9|",
             "char=", "charoff=0|1|2|3|4|5|6|7|8|9|", "bgcolor=COLOR|"});
    SetRows(Attributes, 7, kCommonAttributes);
    ClearRows(Attributes, 13, 20);
}

CAPTION::CAPTION() {
    // Caption has only one row of its own, so it is assigned directly and the common block starts
    // at row 1.
    Attributes[0] = "align=top|bottom|left|right|";
    SetRows(Attributes, 1, kCommonAttributes);
    ClearRows(Attributes, 7, 18);
}

} // namespace webtrel::inspector
