#include "ui/editor/document_editor.h"

#include "ui/editor/editor_accessible.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerhtml.h>

#include <algorithm>
#include <utility>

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

// Below this size a document is coloured whole before it is first shown (the lexer takes a
// few tens of milliseconds a megabyte). Above it the colouring runs in the background in
// short turns from the start, so that a jump to the end paints at once (its text coloured a
// moment later) and typing never waits for the whole text to be coloured.
constexpr long kBackgroundStylingFrom = 1 << 20;

// Lines longer than this are not coloured again as a whole after each change: the colouring
// restarts at the start of the changed line, so a key typed into a page compressed to one
// line would walk the whole page. Only the text around the change is coloured again; the
// rest keeps its colours, which a minified page's repeated short runs also need, as the
// editor measures a long run of one colour far more slowly than short runs it has seen.
constexpr long kLongLine = 20000;
// How far past a change inside a long line it is coloured again, and after how long a pause.
constexpr long kColourAroundChange = 4096;
constexpr int kRecolourPause = 300;

// Room left beyond a loaded text in the editor's text and style buffers: typing and pasting
// within it move no text into larger buffers. Kept small, as both buffers are filled.
constexpr uint64_t kLoadRoom = 256 << 10;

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
constexpr int kProgramKeys[] = {
    'D', 'L', 'W', 'R', 'F', 'G', 'I', 'N', 'O', 'S', Qt::Key_PageUp, Qt::Key_PageDown};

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
    // QScintilla's accessibility hook counts the characters from the start of the text
    // (and copies the inserted text) on every insertion or deletion it is told about, so a
    // keystroke at the end of a large file would cost the whole file. Being told only
    // before a change skips the hook; the character counts follow from that notice too.
    SendScintilla(SCI_SETMODEVENTMASK,
                  SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_CONTAINER);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int token,
                   int) {
                if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) {
                    noteLongLineChange(type, position, length);
                    noteChange(type, position, length);
                    notifying_ = true;
                    emit textAboutToChange();
                    notifying_ = false;
                }
                if ((type & SC_MOD_CONTAINER) && (type & SC_PERFORMED_UNDO) && token >= 0 &&
                    size_t(token) < replacedSelections_.size())
                    selectionToRestore_ = replacedSelections_[size_t(token)];
            });
    // Told by others that the text is about to change with the notices off (replacing all):
    // the counts cannot follow that change by change.
    connect(this, &DocumentEditor::textAboutToChange, this, [this] {
        if (!notifying_)
            characters_.invalidate();
    });
    recolourTimer_.setSingleShot(true);
    recolourTimer_.setInterval(kRecolourPause);
    connect(&recolourTimer_, &QTimer::timeout, this, &DocumentEditor::recolourAfterLongLineChanges);
    // QScintilla's own handler of every caret move counts the caret's column from the start
    // of its line, a walk of the whole line at the end of a page compressed to one line. It
    // only reports the move (cursorPositionChanged, which nothing here listens to) and
    // matches braces, which this editor does not.
    disconnect(this, SIGNAL(SCN_UPDATEUI(int)), this, SLOT(handleUpdateUI(int)));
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
    // Begun again to empty the editor when a read fails half way.
    if (!loading_) {
        emit textAboutToChange();
        loading_ = true;
        // A loaded text is no step to undo, and no one listens to its pieces going in.
        SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
        loadMask_ = static_cast<unsigned long>(SendScintilla(SCI_GETMODEVENTMASK));
        SendScintilla(SCI_SETMODEVENTMASK, 0UL);
        // The line index is built once at the end rather than kept up line by line.
        holdLineCharacterIndex(false);
    }
    SendScintilla(SCI_CLEARALL);
    // Reserving once spares the buffers their regrowth (and a second copy of a large file
    // while it moves).
    if (sizeEstimate > 0)
        SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(sizeEstimate + kLoadRoom));
}

void DocumentEditor::appendLoaded(std::string_view utf8) {
    // Appending takes the bytes as they are: no terminated copy, NULs kept.
    if (!utf8.empty())
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
}

void DocumentEditor::endLoad() {
    // The room is left at the end of the text, and the first edit is most likely where the
    // caret is, at the start: moving the room there now, while loading, spares that edit a
    // move of the whole text and of its styles.
    if (const long length = SendScintilla(SCI_GETLENGTH); length > 0) {
        SendScintilla(SCI_INSERTTEXT, 0UL, "x");
        if (SendScintilla(SCI_GETLENGTH) > length) // not refused (a read-only editor)
            SendScintilla(SCI_DELETERANGE, 0UL, 1L);
    }
    SendScintilla(SCI_SETMODEVENTMASK, loadMask_);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    replacedSelections_.clear();
    characters_.reset(splitText());
    loading_ = false;
    holdLineCharacterIndex(lineIndexWanted_);
    chooseStyling();
}

void DocumentEditor::noteLongLineChange(int type, long position, long length) {
    long& styled = styledBeforeLongLineChange_;
    if (styled < 0) {
        const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
        if (SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(line)) <= kLongLine)
            return;
        styled = SendScintilla(SCI_GETENDSTYLED);
        if (!longLineToldOf_) {
            longLineToldOf_ = true;
            emit longLineChanged();
        }
    }
    // Text typed right where the colours end (at the end of the line) counts as coloured too:
    // colouring it would walk the whole line from its start.
    const bool insert = type & SC_MOD_BEFOREINSERT;
    if (position > styled || (position == styled && !insert))
        return;
    if (insert)
        styled += length;
    else
        styled -= std::min(length, styled - position);
}

// Before the editor colours what it shows: the colours after a change inside a long line are
// taken as right, as they were before the change, and the changed text itself is coloured
// once typing pauses. Colouring it at once would change the line's colours after the key
// has laid the line out, which lays the whole line out a second time for every key.
void DocumentEditor::colourAroundLongLineChange() {
    const long keep = std::exchange(styledBeforeLongLineChange_, -1);
    const long styled = SendScintilla(SCI_GETENDSTYLED);
    if (keep <= styled)
        return;
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(styled));
    if (SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(line)) <= kLongLine)
        return; // a change on a short line came after: coloured as usual
    recolourFrom_ = recolourFrom_ < 0 ? styled : std::min(recolourFrom_, styled);
    SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(keep), 0L);
    recolourTimer_.start();
}

void DocumentEditor::recolourAfterLongLineChanges() {
    const long from = std::exchange(recolourFrom_, -1);
    const long length = SendScintilla(SCI_GETLENGTH);
    if (from < 0 || from >= length)
        return;
    const long styled = SendScintilla(SCI_GETENDSTYLED);
    if (styled <= from)
        return; // coloured from there on as usual already
    SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(from),
                  std::min(length, from + kColourAroundChange));
    if (SendScintilla(SCI_GETENDSTYLED) < styled)
        SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(styled), 0L);
}

void DocumentEditor::paintEvent(QPaintEvent* event) {
    if (styledBeforeLongLineChange_ >= 0)
        colourAroundLongLineChange();
    QsciScintilla::paintEvent(event);
}

bool DocumentEditor::keepLineCharacterIndex() {
    lineIndexWanted_ = true;
    if (!loading_)
        holdLineCharacterIndex(true);
    return lineIndexHeld_;
}

void DocumentEditor::holdLineCharacterIndex(bool hold) {
    if (hold == lineIndexHeld_)
        return;
    SendScintilla(hold ? SCI_ALLOCATELINECHARACTERINDEX : SCI_RELEASELINECHARACTERINDEX,
                  SC_LINECHARACTERINDEX_UTF32);
    lineIndexHeld_ = hold;
}

void DocumentEditor::chooseStyling() {
    // Only up to what is shown: colouring past it after every edit would restyle the rest
    // of a large text for each key typed near its start.
    const bool large = SendScintilla(SCI_GETLENGTH) >= kBackgroundStylingFrom;
    SendScintilla(SCI_SETIDLESTYLING, large ? SC_IDLESTYLING_TOVISIBLE : SC_IDLESTYLING_NONE);
}

SplitText DocumentEditor::splitText() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    const long gap = std::min(length, SendScintilla(SCI_GETGAPPOSITION));
    // Neither range crosses the gap, so neither moves it.
    const auto* front = reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, 0UL, gap));
    const auto* back = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(gap), length - gap));
    return {{front, size_t(gap)}, {back, size_t(length - gap)}};
}

std::string DocumentEditor::textCopy() const {
    const SplitText text = splitText();
    std::string copy;
    copy.reserve(text.size());
    copy.append(text.front).append(text.back);
    return copy;
}

CharacterIndex& DocumentEditor::characters() const {
    const SplitText text = splitText();
    if (!characters_.holds(text))
        characters_.reset(text);
    return characters_;
}

void DocumentEditor::noteChange(int type, long position, long length) {
    const SplitText text = splitText();
    if (!characters_.holds(text))
        return; // counted afresh when next asked
    if (type & SC_MOD_BEFOREINSERT)
        characters_.beforeInsert(text, uint64_t(position), uint64_t(length));
    else
        characters_.beforeDelete(text, uint64_t(position), uint64_t(length));
}

qint64 DocumentEditor::characterCount() const {
    return qint64(characters().total(splitText()));
}

qint64 DocumentEditor::selStartCharacters() const {
    CharacterIndex& index = characters();
    return qint64(
        index.charactersBefore(splitText(), uint64_t(SendScintilla(SCI_GETSELECTIONSTART))));
}

void DocumentEditor::setLineBreakStyle(LineBreak style) {
    setEolMode(style == LineBreak::Lf ? EolUnix : style == LineBreak::Cr ? EolMac : EolWindows);
}

void DocumentEditor::replaceWholeText(std::string_view utf8) {
    // Told once that the whole text changes: followed piece by piece, the old text's
    // characters would be counted only to be dropped.
    emit textAboutToChange();
    const long mask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.data());
    SendScintilla(SCI_ENDUNDOACTION);
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(mask));
    SendScintilla(SCI_SETEMPTYSELECTION, 0UL);
    SendScintilla(SCI_SETXOFFSET, 0UL);
    emit changeFinished();
}

bool DocumentEditor::wordWrap() const {
    return wrapMode() != WrapNone;
}

void DocumentEditor::setWordWrap(bool on) {
    setWrapMode(on ? WrapWord : WrapNone);
}

DocumentEditor::Place DocumentEditor::place() const {
    Place place;
    getCursorPosition(&place.line, &place.index);
    place.firstLine = firstVisibleLine();
    return place;
}

void DocumentEditor::restorePlace(const Place& place) {
    const int line = std::min(place.line, std::max(0, lines() - 1));
    const long lineStart = positionFromLineIndex(line, 0);
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, line);
    setCursorPosition(line, int(std::min<long>(place.index, lineEnd - lineStart)));
    setFirstVisibleLine(place.firstLine);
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
    chooseStyling();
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
    chooseStyling();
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
