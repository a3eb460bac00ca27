/*
 * Serves a DocumentEditor's text to screen readers through Qt's accessible text and editable text
 * interfaces, turning the character offsets clients use into Scintilla byte positions and back
 * through Scintilla's UTF-32 line character index. Every read first passes through indexed(), so
 * while that index is missing the text counts as empty and no offset leads anywhere. One
 * ChangeNotifier for each editor, found again by its object name, turns Scintilla's modification
 * and UI-update notices into Qt insert, remove, cursor and selection events. Those events go to
 * the sink set with setEventSink() when there is one, and otherwise to QAccessible. Edits asked
 * for by a client land as one undo step and are followed by changeFinished().
 */
#include "ui/editor/editor_accessible.h"

#include "ui/editor/document_editor.h"

#include <QAccessible>
#include <QByteArray>
#include <QFontMetrics>
#include <QTimer>
#include <Qsci/qscilexer.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace webtrel {
namespace {

using Sci = QsciScintillaBase;
using Range = std::pair<long, long>; // byte positions [first, second)

// The index kind asked of Scintilla everywhere below: offsets count code points, so any character,
// however many UTF-8 bytes it takes, counts as one.
constexpr long kUtf32 = Sci::SC_LINECHARACTERINDEX_UTF32;
// How far a run of one style is followed each way for attributes(): far enough for any
// ordinary run, and a line of megabytes costs no more.
constexpr long kStyleRunReach = 4096;

// Wraps SendScintilla so each call below fits on one line; the message's answer comes back as a
// long.
long send(const Sci* e, unsigned int message, unsigned long w = 0, long l = 0) {
    return e->SendScintilla(message, w, l);
}

long length(const Sci* e) {
    return send(e, Sci::SCI_GETLENGTH);
}

// The index is built when a text is first read, and released while a file loads; until it
// is there the text counts as empty.
bool indexed(const Sci* e) {
    // The flag is read first, and only when it is clear is the editor asked to keep an index,
    // which may build it by reading the whole text. The const_cast is there because
    // keepLineCharacterIndex() is not const; the constructor takes only a DocumentEditor.
    return (send(e, Sci::SCI_GETLINECHARACTERINDEX) & kUtf32) != 0 ||
           static_cast<DocumentEditor*>(const_cast<Sci*>(e))->keepLineCharacterIndex();
}

// The line's first offset from the index plus the characters from the line's start: position 10 on
// a line starting at byte 6 with index 4, where bytes 6..10 hold "é" (two bytes) and two ASCII
// letters, gives 4 + 3 = 7. The count costs at most one line's length.
long offsetOf(const Sci* e, long position) {
    const long line = send(e, Sci::SCI_LINEFROMPOSITION, position);
    const long lineStart = send(e, Sci::SCI_POSITIONFROMLINE, line);
    return send(e, Sci::SCI_INDEXPOSITIONFROMLINE, line, kUtf32) +
           send(e, Sci::SCI_COUNTCHARACTERS, lineStart, position);
}

// `offset` must lie in 0..character count.
long positionOf(const Sci* e, long offset) {
    // The inverse of offsetOf(): the index finds the line holding the offset, then
    // SCI_POSITIONRELATIVE steps the remaining characters from the line's first byte.
    const long line = send(e, Sci::SCI_LINEFROMINDEXPOSITION, offset, kUtf32);
    const long lineStart = send(e, Sci::SCI_POSITIONFROMLINE, line);
    const long inLine = offset - send(e, Sci::SCI_INDEXPOSITIONFROMLINE, line, kUtf32);
    return send(e, Sci::SCI_POSITIONRELATIVE, lineStart, inLine);
}

// Byte positions in, decoded text out; an empty or reversed range gives an empty string without
// asking Scintilla.
QString textBetween(const Sci* e, long from, long to) {
    if (to <= from)
        return {};
    // Copied out around the gap: a range pointer would move the gap, which costs the
    // distance to the last edit.
    QByteArray bytes(to - from + 1, Qt::Uninitialized);
    e->SendScintilla(Sci::SCI_GETTEXTRANGE, from, to, bytes.data());
    return QString::fromUtf8(bytes.constData(), to - from);
}

enum class Unit { Char, Word, Line, All };

// Sentence, paragraph and line boundaries all fall to Unit::Line through the default case.
Unit unitOf(QAccessible::TextBoundaryType type) {
    switch (type) {
    case QAccessible::CharBoundary:
        return Unit::Char;
    case QAccessible::WordBoundary:
        return Unit::Word;
    case QAccessible::NoBoundary:
        return Unit::All;
    default:
        // Source text has no sentences or paragraphs apart from its lines.
        return Unit::Line;
    }
}

// The unit holding the character at `position` (for lines, also the end of the text).
Range unitAt(const Sci* e, Unit unit, long position) {
    switch (unit) {
    case Unit::Char:
        // One code point: Scintilla's own character steps take CR LF as one.
        return {position, send(e, Sci::SCI_POSITIONRELATIVE, position, 1)};
    case Unit::Word: {
        // A run of one class (word, punctuation, blanks, line break), as Scintilla's own
        // word moves see it; its first character sets the class.
        const long end = send(e, Sci::SCI_WORDENDPOSITION, position, 0);
        return {send(e, Sci::SCI_WORDSTARTPOSITION, end, 0), end};
    }
    case Unit::Line: {
        const long line = send(e, Sci::SCI_LINEFROMPOSITION, position);
        // The next line's start is the end of the text after the last line.
        return {send(e, Sci::SCI_POSITIONFROMLINE, line),
                send(e, Sci::SCI_POSITIONFROMLINE, line + 1)};
    }
    case Unit::All:
        break;
    }
    // Unit::All, and any value the switch leaves, covers the whole text.
    return {0, length(e)};
}

// Turns a byte range into the client's offsets and its text in one call, for the three
// text*Offset() readers.
QString report(const Sci* e, Range range, int* startOffset, int* endOffset) {
    *startOffset = int(offsetOf(e, range.first));
    *endOffset = int(offsetOf(e, range.second));
    return textBetween(e, range.first, range.second);
}

// -1 for both ends is the answer for "no such unit".
QString none(int* startOffset, int* endOffset) {
    *startOffset = *endOffset = -1;
    return {};
}

QString rgb(const QColor& colour) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// One sink for every editor; when it is set, events go to it alone and not to QAccessible.
EditorAccessible::EventSink& eventSink() {
    static EditorAccessible::EventSink sink;
    return sink;
}

// Events are worked out only when someone will receive them, so offsets are not counted for every
// change while no assistive client is active.
bool eventsWanted() {
    return eventSink() || QAccessible::isActive();
}

void deliver(QAccessibleEvent* event) {
    if (eventSink())
        eventSink()(event);
    else
        QAccessible::updateAccessibility(event);
}

// The constructor looks for a child of this name, so a second interface made for the same editor
// does not add a second notifier and send every event twice.
constexpr char kNotifierName[] = "webtrel_accessibility_notifier";

// Tells a listening client what changed in one editor. The editor hears of a change only
// before it lands (its event mask spares the per-change hooks), so an insertion is told
// once its text is there: at the next change, caret update or turn of the event loop.
class ChangeNotifier : public QObject {
public:
    // Parented to the editor, so it goes with it; the single-shot zero-interval timer fires at the
    // next turn of the event loop.
    explicit ChangeNotifier(DocumentEditor* editor) : QObject(editor), editor_(editor) {
        setObjectName(QLatin1String(kNotifierName));
        flush_.setSingleShot(true);
        flush_.setInterval(0);
        connect(&flush_, &QTimer::timeout, this, &ChangeNotifier::flushInsertion);
        connect(editor, &Sci::SCN_MODIFIED, this, &ChangeNotifier::modified);
        connect(editor, &Sci::SCN_UPDATEUI, this, &ChangeNotifier::updated);
    }

private:
    // The character offset is taken before the text lands, while the byte position and length are
    // kept to read the text once it is there.
    struct Insertion {
        long offset;
        long position;
        long length;
    };

    // Any pending insertion is told first, since its text has landed by now and this change could
    // move or remove it. Only the before-insert and before-delete notices are acted on: a
    // deletion's text is read and told at once while it still exists, an insertion is held until
    // its bytes are in place.
    void modified(int position, int type, const char*, int length, int, int, int, int, int, int) {
        flushInsertion();
        if (!(type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) || !eventsWanted() ||
            !indexed(editor_))
            return;
        const long offset = offsetOf(editor_, position);
        if (type & Sci::SC_MOD_BEFOREINSERT) {
            pending_ = Insertion{offset, position, length};
            flush_.start();
        } else {
            QAccessibleTextRemoveEvent event(editor_, int(offset),
                                             textBetween(editor_, position, position + length));
            deliver(&event);
        }
    }

    // Clearing the pending insertion before anything else means that a call coming in again while
    // this one delivers finds nothing and cannot tell the insertion twice. The index is checked
    // again because it may have been released since the change was noted.
    void flushInsertion() {
        if (!pending_)
            return;
        const Insertion insertion = *std::exchange(pending_, std::nullopt);
        flush_.stop();
        if (!indexed(editor_))
            return;
        QAccessibleTextInsertEvent event(
            editor_, int(insertion.offset),
            textBetween(editor_, insertion.position, insertion.position + insertion.length));
        deliver(&event);
    }

    // Acts only on selection updates. The anchor is counted only when it differs from the caret,
    // sparing a second line count in the usual case of a bare caret.
    void updated(int what) {
        flushInsertion();
        if (!(what & Sci::SC_UPDATE_SELECTION) || !eventsWanted() || !indexed(editor_))
            return;
        const long caretPosition = send(editor_, Sci::SCI_GETCURRENTPOS);
        const long anchorPosition = send(editor_, Sci::SCI_GETANCHOR);
        const long caret = offsetOf(editor_, caretPosition);
        const long anchor =
            anchorPosition == caretPosition ? caret : offsetOf(editor_, anchorPosition);
        const Range selection{std::min(caret, anchor), std::max(caret, anchor)};
        // caret_ starts at -1, so the first selection update always tells where the caret is.
        if (caret != caret_) {
            QAccessibleTextCursorEvent event(editor_, int(caret));
            deliver(&event);
        }
        // A move of a bare caret tells no selection event, but a selection shrinking to nothing
        // does, so the client learns it has gone.
        if (selection != selection_ &&
            (selection.first != selection.second || selection_.first != selection_.second)) {
            QAccessibleTextSelectionEvent event(editor_, int(selection.first),
                                                int(selection.second));
            deliver(&event);
        }
        caret_ = caret;
        selection_ = selection;
    }

    DocumentEditor* editor_;
    QTimer flush_;
    std::optional<Insertion> pending_;
    long caret_ = -1;
    Range selection_{0, 0};
};

} // namespace

EditorAccessible::EditorAccessible(DocumentEditor* editor)
    : QAccessibleWidget(editor, QAccessible::EditableText) {
    // findChild with direct children only: the notifier is made as the editor's own child just
    // below.
    if (!editor->findChild<QObject*>(QLatin1String(kNotifierName), Qt::FindDirectChildrenOnly))
        new ChangeNotifier(editor);
}

void EditorAccessible::setEventSink(EventSink sink) {
    eventSink() = std::move(sink);
}

DocumentEditor* EditorAccessible::editor() const {
    return static_cast<DocumentEditor*>(widget());
}

// Hands out the text and editable text interfaces this class implements itself; other kinds go to
// QAccessibleWidget.
void* EditorAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State EditorAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const bool readOnly = editor()->isReadOnly();
    state.editable = !readOnly;
    state.readOnly = readOnly;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

// Only the name falls back, and only when the widget gives none.
QString EditorAccessible::text(QAccessible::Text t) const {
    QString text = QAccessibleWidget::text(t);
    // The editor is what its document's "Edit" page shows.
    if (t == QAccessible::Name && text.isEmpty())
        text = QStringLiteral("Edit");
    return text;
}

// The character offset of the end of the text; 0 while there is no index.
int EditorAccessible::characterCount() const {
    const DocumentEditor* e = editor();
    return indexed(e) ? int(offsetOf(e, length(e))) : 0;
}

// Qt's special offsets: -2 is the caret and -1 the end of the text; any other value outside
// 0..count becomes -1, which every caller takes as "nothing to do". Without an index only 0
// passes.
int EditorAccessible::resolve(int offset) const {
    if (offset == -2)
        return cursorPosition();
    const int count = characterCount();
    if (offset == -1)
        return count;
    return offset >= 0 && offset <= count ? offset : -1;
}

// Out-of-range ends are clamped rather than refused, so text(-5, 1000) on a 10-character text
// gives all 10.
QString EditorAccessible::text(int startOffset, int endOffset) const {
    const DocumentEditor* e = editor();
    const int count = characterCount();
    if (endOffset == -1)
        endOffset = count;
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = std::clamp(endOffset, 0, count);
    if (endOffset <= startOffset)
        return {};
    return textBetween(e, positionOf(e, startOffset), positionOf(e, endOffset));
}

QString EditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const {
    const DocumentEditor* e = editor();
    offset = resolve(offset);
    if (offset < 0)
        return none(startOffset, endOffset);
    const Unit unit = unitOf(boundaryType);
    // Past the last character there is no character or word, but there is a last line.
    if (offset == characterCount() && unit != Unit::Line && unit != Unit::All) {
        *startOffset = *endOffset = offset;
        return {};
    }
    return report(e, unitAt(e, unit, positionOf(e, offset)), startOffset, endOffset);
}

// At the end of the text a character or word has no unit holding it, so the end itself stands as
// the start and the unit before is the one with the last character. Otherwise the unit holding
// `offset` is found and the unit holding the character just before its start is told: in "ab cd"
// at offset 4 for words, "cd" starts at 3 and the answer is the blank at [2, 3).
QString EditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    const DocumentEditor* e = editor();
    offset = resolve(offset);
    const Unit unit = unitOf(boundaryType);
    if (offset <= 0 || unit == Unit::All)
        return none(startOffset, endOffset);
    const long position = positionOf(e, offset);
    const long unitStart = offset == characterCount() && unit != Unit::Line
                               ? position
                               : unitAt(e, unit, position).first;
    if (unitStart == 0)
        return none(startOffset, endOffset);
    return report(e, unitAt(e, unit, send(e, Sci::SCI_POSITIONRELATIVE, unitStart, -1)),
                  startOffset, endOffset);
}

// The unit after is the one starting where the unit holding `offset` ends; when that end is the
// end of the text there is none.
QString EditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    const DocumentEditor* e = editor();
    offset = resolve(offset);
    const Unit unit = unitOf(boundaryType);
    if (offset < 0 || unit == Unit::All || offset == characterCount())
        return none(startOffset, endOffset);
    const long unitEnd = unitAt(e, unit, positionOf(e, offset)).second;
    if (unitEnd >= length(e))
        return none(startOffset, endOffset);
    return report(e, unitAt(e, unit, unitEnd), startOffset, endOffset);
}

int EditorAccessible::cursorPosition() const {
    const DocumentEditor* e = editor();
    return indexed(e) ? int(offsetOf(e, send(e, Sci::SCI_GETCURRENTPOS))) : 0;
}

// SCI_GOTOPOS also scrolls the caret into view and clears any selection.
void EditorAccessible::setCursorPosition(int position) {
    DocumentEditor* e = editor();
    position = resolve(position);
    if (position >= 0)
        send(e, Sci::SCI_GOTOPOS, positionOf(e, position));
}

namespace {

// Scintilla's number of the index-th selection that holds text, or -1.
int selectionWithText(const Sci* e, int index) {
    const long count = send(e, Sci::SCI_GETSELECTIONS);
    for (long n = 0; n < count; ++n)
        if (send(e, Sci::SCI_GETSELECTIONNSTART, n) != send(e, Sci::SCI_GETSELECTIONNEND, n) &&
            index-- == 0)
            return int(n);
    return -1;
}

} // namespace

// Asks for index 0, 1, 2... until none is found, so the count is of selections holding text only.
int EditorAccessible::selectionCount() const {
    const DocumentEditor* e = editor();
    int withText = 0;
    while (selectionWithText(e, withText) >= 0)
        ++withText;
    return withText;
}

// Both ends are 0 when the index names no selection with text or there is no index.
void EditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const DocumentEditor* e = editor();
    *startOffset = *endOffset = 0;
    const int n = selectionWithText(e, selectionIndex);
    if (n < 0 || !indexed(e))
        return;
    *startOffset = int(offsetOf(e, send(e, Sci::SCI_GETSELECTIONNSTART, n)));
    *endOffset = int(offsetOf(e, send(e, Sci::SCI_GETSELECTIONNEND, n)));
}

void EditorAccessible::addSelection(int startOffset, int endOffset) {
    DocumentEditor* e = editor();
    startOffset = resolve(startOffset);
    endOffset = resolve(endOffset);
    if (startOffset < 0 || endOffset < 0)
        return;
    const long anchor = positionOf(e, startOffset);
    const long caret = positionOf(e, endOffset);
    // The first selection with text replaces the lone caret instead of being added beside it.
    // SCI_SETSEL takes anchor then caret, SCI_ADDSELECTION caret then anchor.
    if (selectionCount() == 0)
        send(e, Sci::SCI_SETSEL, anchor, caret);
    else
        send(e, Sci::SCI_ADDSELECTION, caret, anchor);
}

void EditorAccessible::removeSelection(int selectionIndex) {
    DocumentEditor* e = editor();
    const int n = selectionWithText(e, selectionIndex);
    if (n < 0)
        return;
    // Scintilla keeps at least one selection, so the last one is collapsed to a bare caret where
    // the caret stands rather than dropped.
    if (send(e, Sci::SCI_GETSELECTIONS) == 1)
        send(e, Sci::SCI_SETEMPTYSELECTION, send(e, Sci::SCI_GETCURRENTPOS));
    else
        send(e, Sci::SCI_DROPSELECTIONN, n);
}

// The index counts selections with text, as in selection(); with one selection in the editor
// SCI_SETSEL is enough, otherwise only that selection's anchor and caret are moved.
void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    DocumentEditor* e = editor();
    const int n = selectionWithText(e, selectionIndex);
    if (n < 0) {
        // Setting the first selection where there is none makes one.
        if (selectionIndex == 0)
            addSelection(startOffset, endOffset);
        return;
    }
    startOffset = resolve(startOffset);
    endOffset = resolve(endOffset);
    if (startOffset < 0 || endOffset < 0)
        return;
    const long anchor = positionOf(e, startOffset);
    const long caret = positionOf(e, endOffset);
    if (send(e, Sci::SCI_GETSELECTIONS) == 1) {
        send(e, Sci::SCI_SETSEL, anchor, caret);
    } else {
        send(e, Sci::SCI_SETSELECTIONNANCHOR, n, anchor);
        send(e, Sci::SCI_SETSELECTIONNCARET, n, caret);
    }
}

// Scintilla's points are in viewport coordinates and are mapped to the screen; the height is the
// line's own, so lines of different heights measure right.
QRect EditorAccessible::characterRect(int offset) const {
    const DocumentEditor* e = editor();
    offset = resolve(offset);
    if (offset < 0 || !indexed(e))
        return {};
    const long position = positionOf(e, offset);
    const long line = send(e, Sci::SCI_LINEFROMPOSITION, position);
    const int x = int(send(e, Sci::SCI_POINTXFROMPOSITION, 0, position));
    const int y = int(send(e, Sci::SCI_POINTYFROMPOSITION, 0, position));
    const long next = send(e, Sci::SCI_POSITIONRELATIVE, position, 1);
    // A line break or the end of the text has no next character on its line to measure to.
    int width = next > position && send(e, Sci::SCI_LINEFROMPOSITION, next) == line
                    ? int(send(e, Sci::SCI_POINTXFROMPOSITION, 0, next)) - x
                    : 0;
    // A zero or negative width, such as at a line break or the end of the text, takes the font's
    // average character width so the rectangle is never empty.
    if (width <= 0)
        width = QFontMetrics(e->font()).averageCharWidth();
    const int height = int(send(e, Sci::SCI_TEXTHEIGHT, line));
    return QRect(e->viewport()->mapToGlobal(QPoint(x, y)), QSize(width, height));
}

int EditorAccessible::offsetAtPoint(const QPoint& point) const {
    const DocumentEditor* e = editor();
    if (!indexed(e))
        return -1;
    const QPoint local = e->viewport()->mapFromGlobal(point);
    // SCI_CHARPOSITIONFROMPOINTCLOSE answers -1 for a point away from any text, which becomes -1
    // here too.
    const long position = send(e, Sci::SCI_CHARPOSITIONFROMPOINTCLOSE, local.x(), local.y());
    return position < 0 ? -1 : int(offsetOf(e, position));
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex) {
    DocumentEditor* e = editor();
    startIndex = resolve(startIndex);
    endIndex = resolve(endIndex);
    if (startIndex < 0 || endIndex < 0)
        return;
    // The start is the part that must be seen when the range is taller than the view.
    send(e, Sci::SCI_SCROLLRANGE, positionOf(e, endIndex), positionOf(e, startIndex));
}

// Answers the style run around `offset`, bounded by its line and by kStyleRunReach bytes each way:
// at byte 5000 of a 10000-byte line of one style the run is 904..9096. At the end of the text the
// range is empty and no attributes are given.
QString EditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    const DocumentEditor* e = editor();
    offset = resolve(offset);
    if (offset < 0 || !indexed(e))
        return none(startOffset, endOffset);
    if (offset == characterCount()) {
        *startOffset = *endOffset = offset;
        return {};
    }
    const long position = positionOf(e, offset);
    const long style = send(e, Sci::SCI_GETSTYLEAT, position);
    const Range line = unitAt(e, Unit::Line, position);
    long from = position;
    const long lowest = std::max(line.first, position - kStyleRunReach);
    while (from > lowest && send(e, Sci::SCI_GETSTYLEAT, from - 1) == style)
        --from;
    long to = position + 1;
    const long highest = std::min(line.second, position + kStyleRunReach);
    while (to < highest && send(e, Sci::SCI_GETSTYLEAT, to) == style)
        ++to;
    // A run cut short may end inside a character: both ends go back to a character's start.
    const auto characterStart = [e](long p) {
        // Steps back over at most three continuation bytes (10xxxxxx), the most a UTF-8 character
        // has after its lead byte; the start and end of the text are left as they are.
        const long end = length(e);
        for (int i = 0;
             i < 3 && p > 0 && p < end && (send(e, Sci::SCI_GETCHARAT, p) & 0xC0) == 0x80; ++i)
            --p;
        return p;
    };
    from = characterStart(from);
    to = characterStart(to);
    *startOffset = int(offsetOf(e, from));
    *endOffset = int(offsetOf(e, to));

    // Without a lexer the widget's font and palette colours stand for every style.
    const QsciLexer* lexer = e->lexer();
    const QFont font = lexer ? lexer->font(int(style)) : e->font();
    const QColor colour = lexer ? lexer->color(int(style)) : e->palette().color(QPalette::Text);
    const QColor paper = lexer ? lexer->paper(int(style)) : e->palette().color(QPalette::Base);
    QString attributes = QStringLiteral("font-family:\"%1\";font-size:%2pt;")
                             .arg(font.family())
                             .arg(font.pointSize());
    if (font.bold())
        attributes += QStringLiteral("font-weight:bold;");
    if (font.italic())
        attributes += QStringLiteral("font-style:italic;");
    attributes += QStringLiteral("color:%1;background-color:%2;").arg(rgb(colour), rgb(paper));
    return attributes;
}

void EditorAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void EditorAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// Every client edit ends here: insertion is an empty range, deletion an empty text. Reversed ends
// are swapped, and a read-only editor or a missing index leaves the text alone.
void EditorAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    DocumentEditor* e = editor();
    startOffset = resolve(startOffset);
    endOffset = resolve(endOffset);
    if (e->isReadOnly() || startOffset < 0 || endOffset < 0 || !indexed(e))
        return;
    if (endOffset < startOffset)
        std::swap(startOffset, endOffset);
    const long from = positionOf(e, startOffset);
    const long to = positionOf(e, endOffset);
    const QByteArray utf8 = text.toUtf8();
    // The search target is the find commands' too: leave it where it was.
    const long targetStart = send(e, Sci::SCI_GETTARGETSTART);
    const long targetEnd = send(e, Sci::SCI_GETTARGETEND);
    e->beginUndoAction();
    send(e, Sci::SCI_SETTARGETRANGE, from, to);
    // The UTF-8 length is passed, so the text need not end in a NUL and is taken whole.
    e->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(utf8.size()), utf8.constData());
    e->endUndoAction();
    send(e, Sci::SCI_SETTARGETRANGE, targetStart, targetEnd);
    // Lets the editor's listeners hear of this edit as of one that has landed.
    emit e->changeFinished();
}

} // namespace webtrel
