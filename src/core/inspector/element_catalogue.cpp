/*
 * Maps element names to element classes and builds their objects. kFactories holds, at each index
 * of kElementNames, a function that makes an object of that name's class. ElementIndex turns a
 * typed name into an index, CreateElement turns an index into a new object, and ElementCatalogue
 * keeps one object per index for the whole run. Nothing but position ties a name to its class, so
 * both arrays must keep the same order.
 */
#include "core/inspector/element_catalogue.h"

#include "core/inspector/element_classes.h"
#include "core/markup/html_chars.h"

#include <stdexcept>

namespace webtrel::inspector {

namespace {

// Returns the object through its TD base, so every entry of kFactories has one function type.
template <class Element> std::unique_ptr<TD> Make() {
    return std::make_unique<Element>();
}

// Same order as kElementNames.
constexpr std::array<std::unique_ptr<TD> (*)(), kElementCount> kFactories = {
    Make<A>,       Make<ABBR>,     Make<ACRONYM>,  Make<ADDRES>,   Make<APPLET>,   Make<AREA>,
    Make<B>,       Make<BASE>,     Make<BASEFONT>, Make<BDO>,      Make<BIG>,      Make<BLOCKQUOTE>,
    Make<BODY>,    Make<BR>,       Make<BUTTON>,   Make<CAPTION>,  Make<CENTER>,   Make<CITE>,
    Make<CODE>,    Make<COL>,      Make<COLGROUP>, Make<DD>,       Make<DEL>,      Make<DFN>,
    Make<DIR>,     Make<DIV2>,     Make<DL>,       Make<DT>,       Make<EM>,       Make<FIELDSET>,
    Make<FONT>,    Make<FORM>,     Make<FRAME>,    Make<FRAMESET>, Make<H1>,       Make<H2>,
    Make<H3>,      Make<H4>,       Make<H5>,       Make<H6>,       Make<HEAD>,     Make<HR>,
    Make<XHTML>,   Make<I>,        Make<IFRAME>,   Make<IMG>,      Make<INPUT2>,   Make<INS>,
    Make<ISINDEX>, Make<KBD>,      Make<LABEL>,    Make<LEGEND>,   Make<LI>,       Make<LINK>,
    Make<MAP>,     Make<MENU>,     Make<META>,     Make<NOFRAMES>, Make<NOSCRIPT>, Make<OBJECT>,
    Make<OL>,      Make<OPTGROUP>, Make<OPTION>,   Make<P>,        Make<PARAM>,    Make<PRE>,
    Make<Q>,       Make<S>,        Make<SAMP>,     Make<SCRIPT>,   Make<SELECT>,   Make<SMALL>,
    Make<SPAN>,    Make<STRIKE>,   Make<STRONG>,   Make<STYLE>,    Make<SUB>,      Make<SUP>,
    Make<TABLE>,   Make<TBODY>,    Make<TD>,       Make<TEXTAREA>, Make<TFOOT>,    Make<TH>,
    Make<THEAD>,   Make<TITLE>,    Make<TR>,       Make<TT>,       Make<U>,        Make<UL>,
    Make<VAR>,
};

} // namespace

// A linear, case-blind search in which the first match wins: "Div" gives 25.
std::optional<std::size_t> ElementIndex(std::string_view text) {
    for (std::size_t i = 0; i < kElementCount; ++i)
        if (markup::SameAsciiName(kElementNames[i], text))
            return i;
    return std::nullopt;
}

std::unique_ptr<TD> CreateElement(std::size_t index) {
    // An index past the table throws std::out_of_range instead of reading beyond kFactories.
    if (index >= kElementCount)
        throw std::out_of_range("element index");
    return kFactories[index]();
}

ElementCatalogue::ElementCatalogue() {
    // Objects are pushed in index order, so At(i) is the object for kElementNames[i]. Reserving
    // first avoids regrowth during the 91 pushes.
    elements_.reserve(kElementCount);
    for (std::size_t i = 0; i < kElementCount; ++i)
        elements_.push_back(CreateElement(i));
}

} // namespace webtrel::inspector
