// Document structure, head content and frames.
#include "core/inspector/element_classes.h"
#include "core/inspector/element_rows.h"

namespace webtrel::inspector {

using namespace rows;

EMPTY::EMPTY() {
    ClearRows(Attributes, 0, 20);
    ClearRows(Events, 0, 10);
}

XHTML::XHTML() {
    // The version descriptor splits at "|" into three DOCTYPE public identifiers offered as
    // choices; "lang=pl|" offers just "pl".
    SetRows(Attributes, 0,
            {"version=-//W3C//DTD HTML 4.0//EN|-//W3C//DTD HTML 4.0 Transitional//EN|-//W3C//DTD "
             "HTML 4.0 Frameset//EN|",
             "lang=pl|", "dir=ltr|rtl|"});
}

HEAD::HEAD() {
    // A first option of "URL" makes PickerOfValueList choose the hyperlink dialog for profile.
    SetRows(Attributes, 0, {"profile=URL|", "lang=pl|", "dir=ltr|rtl|"});
}

TITLE::TITLE() {
    SetRows(Attributes, 0, {"lang=pl|", "dir=ltr|rtl|"});
}

BASE::BASE() {
    SetRows(Attributes, 0, {"href=URL|", "target=_blank|_parent|_self|_top|Nazwa|"});
}

META::META() {
    // Descriptors that end at "=" have no option, so these values are typed as free text.
    SetRows(Attributes, 0,
            {"name=", "content=", "scheme=", "http-equiv=", "lang=pl|", "dir=ltr|rtl|"});
}

LINK::LINK() {
    SetRows(Attributes, 6,
            {"href=URL|", "hreflang=pl|", "type=MIME|",
             "rel=", "rev=", "charset=ISO-8859-1|ISO-8859-2|",
             "media=screen|print|centric devices|projection|braille|speech|all|",
             "target=_blank|_parent|_self|_top|Nazwa|"});
}

SCRIPT::SCRIPT() {
    SetRows(Attributes, 0,
            {"src=URL|", "language=javascript|VBScript|",
             "defer=", "charset=ISO-8859-1|ISO-8859-2|", "type=text/javascript|"});
}

STYLE::STYLE() {
    SetRows(Attributes, 0,
            {"type=text/css|and text/javascript|MIME|",
             "media=screen|print|centric devices|projection|braille|speech|all|", "lang=pl|",
             "dir=ltr|rtl|", "title="});
}

BODY::BODY() {
    // Each "=COLOR|" row gets the colour dialog; "id=ID" has no closing "|", so it yields no
    // option and is free text, unlike BR's "id=ID|", which offers "ID".
    SetRows(Attributes, 0,
            {"bgcolor=COLOR|", "background=URL|", "link=COLOR|", "alink=COLOR|", "vlink=COLOR|",
             "text=COLOR|", "onload=", "onunload=", "id=ID", "class=", "lang=pl|", "dir=ltr|rtl|",
             "title=", "style="});
    // The list above holds fourteen descriptors, the same row number this clear starts from.
    ClearRows(Attributes, 14, 20);
}

BDO::BDO() {
    SetRows(Attributes, 0, {"lang=pl|", "dir=ltr|rtl|"});
}

BR::BR() {
    SetRows(Attributes, 0, {"clear=none|left|right|all|", "id=ID|", "class=", "title=", "style="});
}

FRAMESET::FRAMESET() {
    SetRows(Attributes, 0,
            {"rows=20%|30%|40%|50%|100%|", "cols=20%|30%|40%|50%|100%|", "id=ID|",
             "class=", "title=", "style="});
    // These event entries have no "=", so DescriptorName would give each of them an empty name.
    SetRows(Events, 0, {"onload", "onunload"});
}

FRAME::FRAME() {
    // Each of the two margin rows offers the ten digits 0 to 9 as choices.
    SetRows(Attributes, 0,
            {"name=", "longdesc=URL|", "src=URL|", "noresize=", "scrolling=auto|yes|no|",
             "frameborder=yes|no|", "marginwidth=0|1|2|3|4|5|6|7|8|9|",
             "marginheight=0|1|2|3|4|5|6|7|8|9|", "id=ID", "class=", "title=", "style="});
}

IFRAME::IFRAME() {
    SetRows(Attributes, 2, {"width=20%|30%|40%|50%|100%|", "height=20%|30%|40%|50%|100%|"});
    // Row 12 is written after the SetRows call, so this assignment is what that row holds
    // afterwards; its five alignments are offered as choices.
    Attributes[12] = "align=bottom|middle|top|left|right|";
}

} // namespace webtrel::inspector
