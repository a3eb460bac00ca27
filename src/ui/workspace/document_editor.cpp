#include "ui/workspace/document_editor.h"

#include "ui/workspace/editor_accessible.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerhtml.h>

namespace webtrel {
namespace {

// Screen readers read the editor through EditorAccessible, which counts characters inside
// one line only; QScintilla's own interface counted from the start of the text on every
// change and caret move, which made large files crawl.
QAccessibleInterface* editorAccessible(const QString& className, QObject* object) {
    if (object && object->isWidgetType() && className == QLatin1String("webtrel::DocumentEditor"))
        return new EditorAccessible(static_cast<DocumentEditor*>(object));
    return nullptr;
}

QsciLexerHTML* makeLexer(QObject* parent) {
    auto* lexer = new QsciLexerHTML(parent);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    lexer->setDefaultPaper(Qt::white);
    lexer->setPaper(Qt::white);
    const QColor purple(0x80, 0x00, 0x80), navy(0x00, 0x00, 0x80), green(0x00, 0x80, 0x00);
    lexer->setColor(purple, QsciLexerHTML::Entity);
    for (const int style : {QsciLexerHTML::HTMLComment, QsciLexerHTML::SGMLComment}) {
        lexer->setColor(Qt::gray, style);
        lexer->setPaper(QColor(0xE4, 0xE4, 0xE4), style);
    }
    lexer->setColor(navy, QsciLexerHTML::Tag);
    lexer->setColor(navy, QsciLexerHTML::UnknownTag);
    for (const int style : {QsciLexerHTML::HTMLDoubleQuotedString,
                            QsciLexerHTML::HTMLSingleQuotedString, QsciLexerHTML::HTMLValue})
        lexer->setColor(green, style);
    return lexer;
}

// Keys that the program's own commands use; Scintilla's defaults would shadow them.
constexpr int kProgramKeys[] = {'D', 'L', 'W', 'R', 'F', 'G', 'I', 'N',
                                'O', 'S', Qt::Key_PageUp, Qt::Key_PageDown};

QList<int>& reservedKeys() {
    static QList<int> keys;
    return keys;
}

} // namespace

void DocumentEditor::reserveKeys(const QList<int>& keys) {
    reservedKeys() = keys;
}

void DocumentEditor::installAccessibility() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(editorAccessible);
        installed = true;
    }
}

DocumentEditor::DocumentEditor(QWidget* parent) : QsciScintilla(parent) {
    installAccessibility();
    setUtf8(true);
    setEolMode(EolWindows);
    setLexer(makeLexer(this));
    setPaper(Qt::white);
    setFrameShape(QFrame::NoFrame);
    setMarginType(0, NumberMargin);
    setMarginLineNumbers(0, true);
    setMarginWidth(0, QStringLiteral("000000"));
    setMarginsBackgroundColor(QColor(0xC0, 0xC0, 0xC0).lighter(115));
    setWrapMode(WrapNone);
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
    // QScintilla's accessibility hook counts the characters from the start of the text
    // (and copies the inserted text) on every insertion or deletion it is told about, so a
    // keystroke at the end of a large file would cost the whole file. Being told only
    // before a change skips the hook.
    SendScintilla(SCI_SETMODEVENTMASK,
                  SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_CONTAINER);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char*, int, int, int, int, int, int token, int) {
                if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))
                    emit textAboutToChange();
                if ((type & SC_MOD_CONTAINER) && (type & SC_PERFORMED_UNDO) && token >= 0 &&
                    size_t(token) < replacedSelections_.size())
                    selectionToRestore_ = replacedSelections_[size_t(token)];
            });
    auto release = [this](int key) {
        while (QsciCommand* command = standardCommands()->boundTo(key)) {
            if (command->key() == key)
                command->setKey(0);
            else
                command->setAlternateKey(0);
        }
    };
    for (const int key : kProgramKeys)
        release(Qt::CTRL | key);
    for (const int key : reservedKeys())
        release(key);
}

std::string_view DocumentEditor::textView() const {
    const auto length = static_cast<size_t>(SendScintilla(SCI_GETLENGTH));
    const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return {data, length};
}

void DocumentEditor::setWholeText(std::string_view utf8) {
    beginLoad(utf8.size());
    appendLoaded(utf8);
    endLoad();
}

void DocumentEditor::beginLoad(uint64_t sizeEstimate) {
    // A loaded text is no step to undo; reserving once spares the buffer its regrowth
    // (and a second copy of a large file while it moves).
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    // The character index is built once at the end rather than kept up line by line.
    SendScintilla(SCI_RELEASELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
    SendScintilla(SCI_CLEARALL);
    // Room to spare beyond the text, so that the first edit after loading finds a gap
    // instead of moving the whole text (and its styles) into a larger buffer.
    if (sizeEstimate > 0)
        SendScintilla(SCI_ALLOCATE,
                      static_cast<unsigned long>(sizeEstimate + sizeEstimate / 32 + (64 << 10)));
}

void DocumentEditor::appendLoaded(std::string_view utf8) {
    // Appending takes the bytes as they are: no terminated copy, NULs kept.
    if (!utf8.empty())
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
}

void DocumentEditor::endLoad() {
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    replacedSelections_.clear();
}

qint64 DocumentEditor::characterIndex(qint64 bytePosition) const {
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(bytePosition));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineIndex =
        SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                      static_cast<long>(SC_LINECHARACTERINDEX_UTF32));
    const long inLine = SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(lineStart),
                                      static_cast<long>(bytePosition));
    return static_cast<qint64>(lineIndex) + inLine;
}

qint64 DocumentEditor::characterCount() const {
    return characterIndex(SendScintilla(SCI_GETLENGTH));
}

qint64 DocumentEditor::selStartCharacters() const {
    return characterIndex(SendScintilla(SCI_GETSELECTIONSTART));
}

void DocumentEditor::setLineBreakStyle(LineBreak style) {
    setEolMode(style == LineBreak::Lf ? EolUnix : style == LineBreak::Cr ? EolMac : EolWindows);
}

void DocumentEditor::replaceSelection(const QString& text) {
    const QString lineBreak = eolMode() == EolUnix  ? QStringLiteral("\n")
                              : eolMode() == EolMac ? QStringLiteral("\r")
                                                    : QStringLiteral("\r\n");
    QString withBreaks = text;
    withBreaks.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    withBreaks.replace(QLatin1Char('\n'), lineBreak);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    beginUndoAction();
    if (anchor != caret) {
        replacedSelections_.emplace_back(anchor, caret);
        SendScintilla(SCI_ADDUNDOACTION, static_cast<unsigned long>(replacedSelections_.size() - 1),
                      0L);
    }
    replaceSelectedText(withBreaks);
    endUndoAction();
    emit changeFinished();
}

void DocumentEditor::restoreUndoneSelection() {
    // Scintilla places the caret when an undo ends, so the old selection comes after.
    if (selectionToRestore_) {
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(selectionToRestore_->first),
                      selectionToRestore_->second);
        selectionToRestore_.reset();
    }
}

void DocumentEditor::undo() {
    QsciScintilla::undo();
    restoreUndoneSelection();
    emit changeFinished();
}

void DocumentEditor::redo() {
    QsciScintilla::redo();
    emit changeFinished();
}

void DocumentEditor::cut() {
    QsciScintilla::cut();
    emit changeFinished();
}

void DocumentEditor::paste() {
    QsciScintilla::paste();
    emit changeFinished();
}

void DocumentEditor::focusInEvent(QFocusEvent* event) {
    QsciScintilla::focusInEvent(event);
    emit entered();
}

void DocumentEditor::keyPressEvent(QKeyEvent* event) {
    emit keyActivity();
    QsciScintilla::keyPressEvent(event);
    restoreUndoneSelection();
    emit keyActivity();
}

void DocumentEditor::contextMenuEvent(QContextMenuEvent* event) {
    // A right click acts on this document: make it the active one before the menu opens.
    setFocus(Qt::MouseFocusReason);
    emit contextMenuWanted(event->globalPos());
    event->accept();
}

void DocumentEditor::keyReleaseEvent(QKeyEvent* event) {
    QsciScintilla::keyReleaseEvent(event);
    emit keyActivity();
}

} // namespace webtrel
