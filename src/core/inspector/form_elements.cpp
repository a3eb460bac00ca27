// Forms and their controls.
#include "core/inspector/element_classes.h"
#include "core/inspector/element_rows.h"

namespace webtrel::inspector {

using namespace rows;

// Seven form descriptors fill rows 0..6, and the array overload then places the six common
// attributes at rows 7..12.
FORM::FORM() {
    SetRows(Attributes, 0,
            {"action=URL|", "method=get|post|", "enctype=MIME|", "accept-charset=", "accept=MIME|",
             "name=", "target=_blank|_parent|_self|_top|Nazwa|"});
    SetRows(Attributes, 7, kCommonAttributes);
}

// Sixteen descriptors fill rows 6..21, leaving row 22 as the base set it. Event rows 10 and 11
// become onfocus and onblur.
INPUT2::INPUT2() {
    SetRows(Attributes, 6,
            {"type=text|password|checkbox|radio|submit|reset|file|hidden|image|button|",
             "disabled=", "usemap=URL|", "ismap=", "src=URL|", "alt=", "readonly=", "accept=MIME|",
             "size=", "checked=", "maxlength=", "align=bottom|middle|top|left|right|",
             "accesskey=", "tabindex=1|2|3|4|5|6|7|8|9|", "name=", "value="});
    SetRows(Events, 10, {"onfocus", "onblur"});
}

// Rows 0..5 take the button's own descriptors, rows 6..11 the common ones, and rows 12..17 are
// emptied.
BUTTON::BUTTON() {
    SetRows(Attributes, 0,
            {"disabled=", "tabindex=1|2|3|4|5|",
             "accesskey=", "name=", "value=", "type=button|submit|reset|"});
    SetRows(Attributes, 6, kCommonAttributes);
    ClearRows(Attributes, 12, 18);
}

// Five descriptors fill rows 6..10.
SELECT::SELECT() {
    SetRows(Attributes, 6,
            {"disabled=", "tabindex=1|2|3|4|5|6|7|8|9|", "name=", "size=0|1|2|3|4|5|6|7|8|9|",
             "multiple="});
}

OPTION::OPTION() {
    SetRows(Attributes, 6,
            {"disabled=", "tabindex=1|2|3|4|5|6|7|8|9|", "name=", "size=0|1|2|3|4|5|6|7|8|9|",
             "multiple="});
}

OPTGROUP::OPTGROUP() {
    SetRows(Attributes, 6, {"disabled=", "label="});
}

// Six descriptors fill rows 6..11.
TEXTAREA::TEXTAREA() {
    SetRows(Attributes, 6,
            {"readonly=", "disabled=", "tabindex=1|2|3|4|5|6|7|8|9|",
             "name=", "rows=10|20|30|40|50|60|70|80|90|", "cols=10|20|30|40|50|60|70|80|90|"});
    SetRows(Events, 10, {"onfocus", "onblur"});
}

LABEL::LABEL() {
    // A direct index without a bounds check, which is within range since row 6 is below 23.
    Attributes[6] = "accesskey=";
    SetRows(Events, 10, {"onfocus", "onblur"});
}

LEGEND::LEGEND() {
    Attributes[7] = "align=top|bottom|left|right|";
    // Empties event rows 10 and 11, the rows where other elements put onfocus and onblur.
    ClearRows(Events, 10, 12);
}

FIELDSET::FIELDSET() {
    Attributes[7] = "accesskey=";
    ClearRows(Events, 10, 12);
}

ISINDEX::ISINDEX() {
    Attributes[6] = "prompt=";
    // Empties event rows 0..9, leaving rows 10 and 11 as the base set them.
    ClearRows(Events, 0, 10);
}

} // namespace webtrel::inspector
