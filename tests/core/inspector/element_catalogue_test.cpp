// The catalogue against its reference: every element's class, base and rows.
#include "core/inspector/element_catalogue.h"
#include "core/inspector/element_classes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace webtrel::inspector {
namespace {

using Rows = std::vector<std::string>;

// One descriptor, or a whole shared list, inside an element's attribute list.
struct Piece {
    // The descriptors this piece adds, in order.
    Rows texts;
    // Implicit, so a single descriptor literal can stand in a braced list beside shared lists.
    Piece(const char* text) : texts{text} {}
    // Also implicit, so a shared list such as kCommon can be dropped into the middle of an
    // element's list and spread out in place.
    Piece(const Rows& list) : texts(list) {}
};

// An element's expected attribute and event rows, before padding to the catalogue's fixed row
// counts.
struct Lists {
    Rows attributes;
    Rows events;
    // Pieces are flattened in the order written, so where kCommon stands in the braces fixes where
    // its six rows fall among the element's own rows.
    Lists(std::initializer_list<Piece> pieces, Rows eventList) : events(std::move(eventList)) {
        for (const Piece& piece : pieces)
            attributes.insert(attributes.end(), piece.texts.begin(), piece.texts.end());
    }
};

// The six rows shared by most elements, taking "id=ID|" with its trailing bar, so ID is offered as
// a choice.
const Rows kCommon{"id=ID|", "class=", "lang=pl|", "dir=ltr|rtl|", "title=", "style="};
// The ten mouse and key events shared by most elements.
const Rows kTen{"onclick",     "ondblclick", "onmousedown", "onmouseup", "onmouseover",
                "onmousemove", "onmouseout", "onkeypress",  "onkeydown", "onkeyup"};
// Built by a lambda run once at start-up; it reads kTen, which is defined earlier in this file and
// so is already filled.
const Rows kTwelve = [] {
    Rows rows = kTen;
    rows.push_back("onfocus");
    rows.push_back("onblur");
    return rows;
}();
// For elements whose event rows are all empty.
const Rows kNone;

// a spells out id, class, lang, dir, title and style one by one instead of using kCommon, so its
// id row is "id=" with no options; it takes the twelve events, focus and blur included.
const Lists kALists{{"href=URL|", "hreflang=pl|", "coords=", "shape=default|rect|circle|poly|",
                     "rel=", "rev=", "target=_blank|_parent|_self|_top|Nazwa|",
                     "charset=ISO-8859-1|ISO-8859-2|", "type=MIME|",
                     "accesskey=", "tabindex=1|2|3|4|5|6|7|8|9|",
                     "name=", "id=", "class=", "lang=pl|", "dir=ltr|rtl|", "title=", "style="},
                    kTwelve};
// The list shared by abbr and the many elements that add no rows of their own.
const Lists kAbbrLists{{kCommon}, kTen};
// applet has no lang or dir rows and no event rows, so after padding its Events are all empty.
const Lists kAppletLists{{"code=nazwa pliku|", "width=1|2|3|4|5|6|7|8|9|",
                          "height=1|2|3|4|5|6|7|8|9|", "align=bottom|middle|top|left|right|",
                          "codebase=URL|", "object=nazwa pliku|", "archive=URL|",
                          "alt=", "hspace=1|2|3|4|5|6|7|8|9|", "vspace=1|2|3|4|5|6|7|8|9|",
                          "name=", "id=", "class=", "title=", "style="},
                         kNone};
// area's id row keeps kCommon's form, but lang and dir are absent, so the shared list is not used.
const Lists kAreaLists{{"href=URL|", "coords=1|2|3|4|5|6|7|8|9|", "shape=default|rect|circle|poly|",
                        "accesskey=", "tabindex=1|2|3|4|5|6|7|8|9|",
                        "name=", "nohref=", "alt=", "id=ID|", "class=", "title=", "style="},
                       kTen};
const Lists kBaseLists{{"href=URL|", "target=_blank|_parent|_self|_top|Nazwa|"}, kNone};
// basefont's "id=ID" has no trailing bar, so ID is text after the last option mark and the row
// gives free text, unlike "id=ID|" in kCommon; body and frame below do the same.
const Lists kBasefontLists{{"size=1|2|3|4|5|6|7|", "color=COLOR|", "face=", "id=ID",
                            "class=", "lang=pl|", "dir=ltr|rtl|", "title=", "style="},
                           kTen};
const Lists kBdoLists{{"lang=pl|", "dir=ltr|rtl|"}, kNone};
// Here kCommon comes first and cite follows it, the reverse of button, where kCommon closes the
// list.
const Lists kBlockquoteLists{{kCommon, "cite=URL|"}, kTen};
// body carries onload and onunload as attribute descriptors with an equals sign, beside the ten
// shared events; frameset lists the same two names as its only events.
const Lists kBodyLists{{"bgcolor=COLOR|", "background=URL|", "link=COLOR|", "alink=COLOR|",
                        "vlink=COLOR|", "text=COLOR|", "onload=", "onunload=", "id=ID",
                        "class=", "lang=pl|", "dir=ltr|rtl|", "title=", "style="},
                       kTen};
const Lists kBrLists{{"clear=none|left|right|all|", "id=ID|", "class=", "title=", "style="}, kNone};
// button, like input, label and textarea, takes the twelve events.
const Lists kButtonLists{{"disabled=", "tabindex=1|2|3|4|5|",
                          "accesskey=", "name=", "value=", "type=button|submit|reset|", kCommon},
                         kTwelve};
const Lists kCaptionLists{{"align=top|bottom|left|right|", kCommon}, kTwelve};
const Lists kColLists{{"align=left|center|right|justify|char|",
                       "valign=top|middle|bottom|baseline|", "width=20%|30%|40%|50%|100%|",
                       "span=0|1|2|3|4|5|6|7|8|9|", "char=", "charoff=0|1|2|3|4|5|6|7|8|9|",
                       "bgcolor=COLOR|", kCommon},
                      kTen};
const Lists kDelLists{{kCommon, "cite=URL|", "datetime="}, kTen};
const Lists kDirLists{{kCommon, "compact="}, kTen};
const Lists kDivLists{{kCommon, "align=left|center|right|justify|"}, kTen};
const Lists kFieldsetLists{{"align=top|bottom|left|right|", kCommon, "accesskey="}, kTen};
const Lists kFontLists{{kCommon, "size=1|2|3|4|5|6|7|", "color=COLOR|",
                        "face=Arial|Arial Black|Courier New|Comic Sans MS|Dauphin|MS Sans "
                        "Serif|Tahoma|Times New Roman|"},
                       kTen};
const Lists kFormLists{{"action=URL|", "method=get|post|", "enctype=MIME|",
                        "accept-charset=", "accept=MIME|",
                        "name=", "target=_blank|_parent|_self|_top|Nazwa|", kCommon},
                       kTen};
const Lists kFrameLists{{"name=", "longdesc=URL|", "src=URL|",
                         "noresize=", "scrolling=auto|yes|no|", "frameborder=yes|no|",
                         "marginwidth=0|1|2|3|4|5|6|7|8|9|", "marginheight=0|1|2|3|4|5|6|7|8|9|",
                         "id=ID", "class=", "title=", "style="},
                        kNone};
const Lists kFramesetLists{{"rows=20%|30%|40%|50%|100%|", "cols=20%|30%|40%|50%|100%|", "id=ID|",
                            "class=", "title=", "style="},
                           {"onload", "onunload"}};
const Lists kHeadLists{{"profile=URL|", "lang=pl|", "dir=ltr|rtl|"}, kNone};
const Lists kHrLists{{kCommon, "align=left|center|right|", "noshade=", "size=1|2|3|4|5|6|7|",
                      "width=20%|30%|40%|50%|100%|"},
                     kTen};
// The version row offers three public identifiers as choices; their slashes stay inside each
// option because only the bar separates options.
const Lists kHtmlLists{{"version=-//W3C//DTD HTML 4.0//EN|-//W3C//DTD HTML 4.0 "
                        "Transitional//EN|-//W3C//DTD HTML 4.0 Frameset//EN|",
                        "lang=pl|", "dir=ltr|rtl|"},
                       kNone};
const Lists kIframeLists{{"name=", "longdesc=URL|", "width=20%|30%|40%|50%|100%|",
                          "height=20%|30%|40%|50%|100%|", "scrolling=auto|yes|no|",
                          "frameborder=yes|no|", "marginwidth=0|1|2|3|4|5|6|7|8|9|",
                          "marginheight=0|1|2|3|4|5|6|7|8|9|", "id=ID",
                          "class=", "title=", "style=", "align=bottom|middle|top|left|right|"},
                         kNone};
const Lists kImgLists{{kCommon, "alt=", "border=0|1|2|3|4|5|", "hspace=0|1|2|3|4|5|6|7|8|9|",
                       "vspace=0|1|2|3|4|5|6|7|8|9|", "align=bottom|middle|top|left|right|",
                       "width=", "height=", "longdesc=URL|", "src=URL|", "usemap=URL|",
                       "ismap=", "name="},
                      kTen};
// input lists every type value in one row, then kCommon's rows come first in the flattened list.
const Lists kInputLists{
    {kCommon, "type=text|password|checkbox|radio|submit|reset|file|hidden|image|button|",
     "disabled=", "usemap=URL|", "ismap=", "src=URL|", "alt=", "readonly=", "accept=MIME|",
     "size=", "checked=", "maxlength=", "align=bottom|middle|top|left|right|",
     "accesskey=", "tabindex=1|2|3|4|5|6|7|8|9|", "name=", "value="},
    kTwelve};
const Lists kIsindexLists{{kCommon, "prompt="}, kNone};
const Lists kLabelLists{{kCommon, "accesskey="}, kTwelve};
const Lists kLegendLists{{kCommon, "accesskey=", "align=top|bottom|left|right|"}, kTen};
const Lists kLiLists{{kCommon, "type=disc|square|circle|round|"}, kTen};
const Lists kLinkLists{{kCommon, "href=URL|", "hreflang=pl|", "type=MIME|",
                        "rel=", "rev=", "charset=ISO-8859-1|ISO-8859-2|",
                        "media=screen|print|centric devices|projection|braille|speech|all|",
                        "target=_blank|_parent|_self|_top|Nazwa|"},
                       kTen};
const Lists kMapLists{{"id=ID|", "class=", "name=", "title=", "style="}, kTen};
const Lists kMetaLists{{"name=", "content=", "scheme=", "http-equiv=", "lang=pl|", "dir=ltr|rtl|"},
                       kNone};
// The blank in "width =" stays part of the row text, and the codetype row yields one option only,
// since its text after the last bar is not an option.
const Lists kObjectLists{
    {kCommon, "standby=", "archive=URL|", "declare=", "data=URL|", "classid=URL|",
     "codetype=application/java|application/x=python", "usemap=URL|", "codebase=URL|",
     "border=0|1|2|3|4|5|6|7|8|9|", "hspace=0|1|2|3|4|5|6|7|8|9|", "vspace=0|1|2|3|4|5|6|7|8|9|",
     "align=bottom|middle|top|left|right|", "width =0|1|2|3|4|5|6|7|8|9|",
     "height=0|1|2|3|4|5|6|7|8|9|", "type=MIME|", "tabindex=1|2|3|4|5|6|7|8|9|", "name="},
    kTen};
const Lists kOlLists{{kCommon, "type=1|A|a|I|i|", "compact=", "start=0|1|2|3|4|5|6|7|8|9|"}, kTen};
const Lists kOptgroupLists{{kCommon, "disabled=", "label="}, kTen};
const Lists kOptionLists{{kCommon, "disabled=", "tabindex=1|2|3|4|5|6|7|8|9|",
                          "name=", "size=0|1|2|3|4|5|6|7|8|9|", "multiple="},
                         kTen};
const Lists kParamLists{{"valuetype=data|ref|object|", "value=", "type=", "name=", "id="}, kNone};
const Lists kPreLists{{kCommon, "width=0|1|2|3|4|5|6|7|8|9|"}, kTen};
const Lists kScriptLists{{"src=URL|", "language=javascript|VBScript|",
                          "defer=", "charset=ISO-8859-1|ISO-8859-2|", "type=text/javascript|"},
                         kNone};
const Lists kStyleLists{{"type=text/css|and text/javascript|MIME|",
                         "media=screen|print|centric devices|projection|braille|speech|all|",
                         "lang=pl|", "dir=ltr|rtl|", "title="},
                        kNone};
// table puts kCommon last, after its eleven own rows.
const Lists kTableLists{{"bgcolor=COLOR|", "align=left|center|right|",
                         "valign=top|middle|bottom|baseline|", "width=20%|30%|40%|50%|100%|",
                         "height=20%|30%|40%|50%|100%|", "cellspacing=0|1|2|3|4|5|6|7|8|9|",
                         "cellpadding=0|1|2|3|4|5|6|7|8|9|",
                         "summary=", "frame=border|void|above|below|hsides|vsides|lhs|rhs|box|",
                         "rules=all|none|groups|rows|cols|", "border=0|1|2|3|4|5|", kCommon},
                        kTen};
const Lists kTbodyLists{{"align=left|center|right|justify|char|",
                         "valign=top|middle|bottom|baseline|",
                         "char=", "charoff=0|1|2|3|4|5|6|7|8|9|", kCommon},
                        kTen};
// td and th share this list; tr, tbody and the rest use smaller lists of their own.
const Lists kTdLists{{"colspan=0|1|2|3|4|5|6|7|8|9|", "rowspan=0|1|2|3|4|5|6|7|8|9|",
                      "nowrap=nowrap|", "abbr=", "axis=", "headers=ID|",
                      "scope=row|col|rowgroup|colgroup|", "bgcolor=COLOR|",
                      "align=left|center|right|", "valign=top|middle|bottom|baseline|",
                      "width=20%|30%|40%|50%|100%|", "height=20%|30%|40%|50%|100%|",
                      "char=", "charoff=0|1|2|3|4|5|6|7|8|9|", kCommon},
                     kTen};
const Lists kTextareaLists{{kCommon, "readonly=", "disabled=", "tabindex=1|2|3|4|5|6|7|8|9|",
                            "name=", "rows=10|20|30|40|50|60|70|80|90|",
                            "cols=10|20|30|40|50|60|70|80|90|"},
                           kTwelve};
const Lists kTrLists{{"bgcolor=COLOR|", "align=left|center|right|",
                      "valign=top|middle|bottom|baseline|", "char=", "charoff=0|1|2|3|4|5|6|7|8|9|",
                      kCommon},
                     kTen};
// ul differs from li by lacking "round" among its type choices and by adding compact.
const Lists kUlLists{{kCommon, "type=disc|square|circle|", "compact="}, kTen};

// What one catalogue slot must hold, with types kept as type_index so they can be compared at run
// time.
struct Expected {
    std::string_view name;
    std::type_index cls;
    // The type the class itself names as its Base, to be compared with the expected parent.
    std::type_index declaredBase;
    std::type_index base;
    // Whether the expected parent really is a base, direct or not, of the class.
    bool derivesFromBase;
    // Points at one of the Lists above; several elements share one.
    const Lists* lists;
};

// Cls::Base must exist for every class listed, or this file does not compile.
#define ELEMENT(name, Cls, BaseCls, lists)                                                         \
    Expected {                                                                                     \
        name, typeid(Cls), typeid(Cls::Base), typeid(BaseCls), std::is_base_of_v<BaseCls, Cls>,    \
            &lists                                                                                 \
    }

// Element box order.
const std::vector<Expected> kCatalogue{
    ELEMENT("a", A, TD, kALists),
    ELEMENT("abbr", ABBR, TD, kAbbrLists),
    ELEMENT("acronym", ACRONYM, ABBR, kAbbrLists),
    ELEMENT("address", ADDRES, ABBR, kAbbrLists),
    ELEMENT("applet", APPLET, TD, kAppletLists),
    ELEMENT("area", AREA, TD, kAreaLists),
    ELEMENT("b", B, ABBR, kAbbrLists),
    ELEMENT("base", BASE, EMPTY, kBaseLists),
    ELEMENT("basefont", BASEFONT, TD, kBasefontLists),
    ELEMENT("bdo", BDO, EMPTY, kBdoLists),
    ELEMENT("big", BIG, ABBR, kAbbrLists),
    ELEMENT("blockquote", BLOCKQUOTE, ABBR, kBlockquoteLists),
    ELEMENT("body", BODY, TD, kBodyLists),
    ELEMENT("br", BR, EMPTY, kBrLists),
    ELEMENT("button", BUTTON, A, kButtonLists),
    ELEMENT("caption", CAPTION, A, kCaptionLists),
    ELEMENT("center", CENTER, ABBR, kAbbrLists),
    ELEMENT("cite", CITE, ABBR, kAbbrLists),
    ELEMENT("code", CODE, ABBR, kAbbrLists),
    ELEMENT("col", COL, TD, kColLists),
    ELEMENT("colgroup", COLGROUP, COL, kColLists),
    ELEMENT("dd", DD, ABBR, kAbbrLists),
    ELEMENT("del", DEL, BLOCKQUOTE, kDelLists),
    ELEMENT("dfn", DFN, ABBR, kAbbrLists),
    ELEMENT("dir", DIR, ABBR, kDirLists),
    ELEMENT("div", DIV2, H1, kDivLists),
    ELEMENT("dl", DL, DIR, kDirLists),
    ELEMENT("dt", DT, ABBR, kAbbrLists),
    ELEMENT("em", EM, ABBR, kAbbrLists),
    ELEMENT("fieldset", FIELDSET, CAPTION, kFieldsetLists),
    ELEMENT("font", FONT, ABBR, kFontLists),
    ELEMENT("form", FORM, ABBR, kFormLists),
    ELEMENT("frame", FRAME, EMPTY, kFrameLists),
    ELEMENT("frameset", FRAMESET, EMPTY, kFramesetLists),
    ELEMENT("h1", H1, ABBR, kDivLists),
    ELEMENT("h2", H2, H1, kDivLists),
    ELEMENT("h3", H3, H1, kDivLists),
    ELEMENT("h4", H4, H1, kDivLists),
    ELEMENT("h5", H5, H1, kDivLists),
    ELEMENT("h6", H6, H1, kDivLists),
    ELEMENT("head", HEAD, EMPTY, kHeadLists),
    ELEMENT("hr", HR, ABBR, kHrLists),
    ELEMENT("html", XHTML, EMPTY, kHtmlLists),
    ELEMENT("i", I, ABBR, kAbbrLists),
    ELEMENT("iframe", IFRAME, FRAME, kIframeLists),
    ELEMENT("img", IMG, ABBR, kImgLists),
    ELEMENT("input", INPUT2, ABBR, kInputLists),
    ELEMENT("ins", INS, BLOCKQUOTE, kDelLists),
    ELEMENT("isindex", ISINDEX, ABBR, kIsindexLists),
    ELEMENT("kbd", KBD, ABBR, kAbbrLists),
    ELEMENT("label", LABEL, ABBR, kLabelLists),
    ELEMENT("legend", LEGEND, LABEL, kLegendLists),
    ELEMENT("li", LI, ABBR, kLiLists),
    ELEMENT("link", LINK, ABBR, kLinkLists),
    ELEMENT("map", MAP, ABBR, kMapLists),
    ELEMENT("menu", MENU, DIR, kDirLists),
    ELEMENT("meta", META, EMPTY, kMetaLists),
    ELEMENT("noframes", NOFRAMES, ABBR, kAbbrLists),
    ELEMENT("noscript", NOSCRIPT, ABBR, kAbbrLists),
    ELEMENT("object", OBJECT, ABBR, kObjectLists),
    ELEMENT("ol", OL, ABBR, kOlLists),
    ELEMENT("optgroup", OPTGROUP, ABBR, kOptgroupLists),
    ELEMENT("option", OPTION, ABBR, kOptionLists),
    ELEMENT("p", P, CAPTION, kCaptionLists),
    ELEMENT("param", PARAM, EMPTY, kParamLists),
    ELEMENT("pre", PRE, ABBR, kPreLists),
    ELEMENT("q", Q, BLOCKQUOTE, kBlockquoteLists),
    ELEMENT("s", S, ABBR, kAbbrLists),
    ELEMENT("samp", SAMP, ABBR, kAbbrLists),
    ELEMENT("script", SCRIPT, EMPTY, kScriptLists),
    ELEMENT("select", SELECT, ABBR, kOptionLists),
    ELEMENT("small", SMALL, ABBR, kAbbrLists),
    ELEMENT("span", SPAN, ABBR, kAbbrLists),
    ELEMENT("strike", STRIKE, ABBR, kAbbrLists),
    ELEMENT("strong", STRONG, ABBR, kAbbrLists),
    ELEMENT("style", STYLE, EMPTY, kStyleLists),
    ELEMENT("sub", SUB, ABBR, kAbbrLists),
    ELEMENT("sup", SUP, ABBR, kAbbrLists),
    ELEMENT("table", TABLE, TD, kTableLists),
    ELEMENT("tbody", TBODY, TD, kTbodyLists),
    ELEMENT("td", TD, ATD, kTdLists),
    ELEMENT("textarea", TEXTAREA, ABBR, kTextareaLists),
    ELEMENT("tfoot", TFOOT, TBODY, kTbodyLists),
    ELEMENT("th", TH, TD, kTdLists),
    ELEMENT("thead", THEAD, TFOOT, kTbodyLists),
    ELEMENT("title", TITLE, EMPTY, kBdoLists),
    ELEMENT("tr", TR, TD, kTrLists),
    ELEMENT("tt", TT, ABBR, kAbbrLists),
    ELEMENT("u", U, ABBR, kAbbrLists),
    ELEMENT("ul", UL, ABBR, kUlLists),
    ELEMENT("var", VAR, ABBR, kAbbrLists),
};

#undef ELEMENT

// Copies the expected rows and resizes them to N, adding empty strings; a longer list would be cut
// to N and then fail the comparison.
template <std::size_t N> Rows Padded(const Rows& used) {
    Rows rows = used;
    rows.resize(N);
    return rows;
}

// Each slot is checked for its name, its dynamic class, its declared and real base, and every row
// of all four row arrays.
TEST(ElementCatalogue, EveryElementHasItsClassBaseAndRows) {
    // Checked first and fatally, so the loop below never indexes kCatalogue past its end.
    ASSERT_EQ(kCatalogue.size(), kElementCount);
    ElementCatalogue catalogue;
    for (std::size_t i = 0; i < kElementCount; ++i) {
        const Expected& expected = kCatalogue[i];
        SCOPED_TRACE(std::string(expected.name));
        // The vector must list elements in the same order as kElementNames, so index i names the
        // same element in both.
        EXPECT_EQ(kElementNames[i], expected.name);
        // typeid on this reference gives the dynamic class, because TD derives from the abstract,
        // and so polymorphic, ATD.
        const TD& element = catalogue.At(i);
        EXPECT_EQ(std::type_index(typeid(element)), expected.cls);
        // The class's own Base alias must name the expected parent, and the next check confirms
        // that the class really derives from it.
        EXPECT_EQ(expected.declaredBase, expected.base);
        EXPECT_TRUE(expected.derivesFromBase);
        // Expected rows come first, then empty strings up to kAttributeRows; events are padded the
        // same way to kEventRows.
        EXPECT_EQ(Rows(element.Attributes.begin(), element.Attributes.end()),
                  Padded<kAttributeRows>(expected.lists->attributes));
        EXPECT_EQ(Rows(element.Events.begin(), element.Events.end()),
                  Padded<kEventRows>(expected.lists->events));
        // All values start empty, one per attribute row and one per event row.
        EXPECT_EQ(Rows(element.Values.begin(), element.Values.end()), Rows(kAttributeRows));
        EXPECT_EQ(Rows(element.EventValues.begin(), element.EventValues.end()), Rows(kEventRows));
    }
}

// The two roots: TD sits on the abstract ATD and EMPTY on TD.
TEST(ElementCatalogue, RootsOfTheTree) {
    static_assert(std::is_same_v<TD::Base, ATD> && std::is_same_v<EMPTY::Base, TD>);
    static_assert(std::is_abstract_v<ATD>);
    // EMPTY can be built on its own, and every attribute and event row in it is empty.
    EMPTY empty;
    for (const std::string& row : empty.Attributes)
        EXPECT_EQ(row, "");
    for (const std::string& row : empty.Events)
        EXPECT_EQ(row, "");
}

} // namespace
} // namespace webtrel::inspector
