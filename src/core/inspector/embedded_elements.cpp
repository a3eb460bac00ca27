// Links, image maps, images and embedded objects.
#include "core/inspector/element_classes.h"
#include "core/inspector/element_rows.h"

namespace webtrel::inspector {

using namespace rows;

// Rows 0..17 are set and rows 18 and 19 emptied, while rows 20..22 keep what the base set. Event
// rows 10 and 11 become onfocus and onblur.
A::A() {
    SetRows(Attributes, 0,
            {"href=URL|", "hreflang=pl|", "coords=", "shape=default|rect|circle|poly|", "rel=",
             "rev=", "target=_blank|_parent|_self|_top|Nazwa|", "charset=ISO-8859-1|ISO-8859-2|",
             "type=MIME|", "accesskey=", "tabindex=1|2|3|4|5|6|7|8|9|",
             "name=", "id=", "class=", "lang=pl|", "dir=ltr|rtl|", "title=", "style="});
    ClearRows(Attributes, 18, 20);
    SetRows(Events, 10, {"onfocus", "onblur"});
}

// Twelve descriptors fill rows 0..11 and rows 12..19 are emptied; rows 20..22 stay as the base set
// them.
AREA::AREA() {
    SetRows(Attributes, 0,
            {"href=URL|", "coords=1|2|3|4|5|6|7|8|9|", "shape=default|rect|circle|poly|",
             "accesskey=", "tabindex=1|2|3|4|5|6|7|8|9|", "name=", "nohref=", "alt=", "id=ID|",
             "class=", "title=", "style="});
    ClearRows(Attributes, 12, 20);
}

// Only rows 2..4 are replaced and row 5 emptied; every other row keeps the base's descriptor.
MAP::MAP() {
    SetRows(Attributes, 2, {"name=", "title=", "style="});
    ClearRows(Attributes, 5, 6);
}

// Twelve descriptors fill rows 6..17; rows 0..5 and 18..22 keep the base's.
IMG::IMG() {
    SetRows(Attributes, 6,
            {"alt=", "border=0|1|2|3|4|5|", "hspace=0|1|2|3|4|5|6|7|8|9|",
             "vspace=0|1|2|3|4|5|6|7|8|9|", "align=bottom|middle|top|left|right|",
             "width=", "height=", "longdesc=URL|", "src=URL|", "usemap=URL|", "ismap=", "name="});
}

// Seventeen descriptors fill rows 6..22, the last row, so one more would make the at() in SetRows
// throw std::out_of_range. The blank in "width =" is trimmed by the profile's name reading.
OBJECT::OBJECT() {
    SetRows(Attributes, 6,
            {"standby=", "archive=URL|", "declare=", "data=URL|", "classid=URL|",
             "codetype=application/java|application/x=python", "usemap=URL|", "codebase=URL|",
             "border=0|1|2|3|4|5|6|7|8|9|", "hspace=0|1|2|3|4|5|6|7|8|9|",
             "vspace=0|1|2|3|4|5|6|7|8|9|", "align=bottom|middle|top|left|right|",
             "width =0|1|2|3|4|5|6|7|8|9|", "height=0|1|2|3|4|5|6|7|8|9|", "type=MIME|",
             "tabindex=1|2|3|4|5|6|7|8|9|", "name="});
}

// Five descriptors replace rows 0..4 only.
PARAM::PARAM() {
    SetRows(Attributes, 0, {"valuetype=data|ref|object|", "value=", "type=", "name=", "id="});
}

// Fifteen descriptors fill rows 0..14 and rows 15..19 are emptied. Emptying event rows 0..9 leaves
// only rows 10 and 11 as the base set them.
APPLET::APPLET() {
    SetRows(Attributes, 0,
            {"code=nazwa pliku|", "width=1|2|3|4|5|6|7|8|9|", "height=1|2|3|4|5|6|7|8|9|",
             "align=bottom|middle|top|left|right|", "codebase=URL|", "object=nazwa pliku|",
             "archive=URL|", "alt=", "hspace=1|2|3|4|5|6|7|8|9|", "vspace=1|2|3|4|5|6|7|8|9|",
             "name=", "id=", "class=", "title=", "style="});
    ClearRows(Attributes, 15, 20);
    ClearRows(Events, 0, 10);
}

} // namespace webtrel::inspector
