#include "ui/editor/editor_markup.h"

#include "ui/editor/document_editor.h"

#include <Qsci/qscilexerhtml.h>

#include <algorithm>

namespace webtrel {
namespace {

markup::Zone ZoneOfStyle(int style) {
    using Zone = markup::Zone;
    using L = QsciLexerHTML;
    switch (style) {
    case L::HTMLDoubleQuotedString:
    case L::HTMLSingleQuotedString:
    case L::HTMLValue:
        return Zone::Value;
    case L::HTMLComment:
    case L::ASPXCComment:
    case L::CDATA:
        return Zone::Comment;
    case L::Script:
        return Zone::Script;
    case L::ASPAtStart:
    case L::ASPStart:
    case L::PHPStart:
    case 104: // a variable inside a PHP string, which the lexer names no style for
        return Zone::Php;
    default:
        break;
    }
    if (style >= L::SGMLDefault && style <= L::SGMLBlockDefault)
        return Zone::Comment; // a declaration: nothing is offered in it
    if (style >= L::JavaScriptStart && style <= L::ASPPythonIdentifier)
        return Zone::Script;
    if (style >= L::PHPDefault && style <= L::PHPOperator)
        return Zone::Php;
    return Zone::Markup;
}

} // namespace

markup::MarkupText EditorMarkup(const DocumentEditor& editor) {
    // Not coloured here: colouring outside a paint makes the editor repaint all it shows.
    const long styled = editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
    const DocumentEditor* e = &editor;
    return markup::MarkupText(
        editor.splitText(),
        [e](size_t position) {
            return ZoneOfStyle(int(e->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT,
                                                    static_cast<unsigned long>(position))));
        },
        size_t(std::max(0L, styled)));
}

} // namespace webtrel
