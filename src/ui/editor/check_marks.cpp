/*
 * Marks a page check's findings in an editor's symbol margin and keeps them in step with edits.
 * One CheckMarks hangs off each DocumentEditor as its child. It defines three circle markers and
 * stores each marked line's messages as that line's margin text. textAboutToChange, SCN_MODIFIED
 * and changeFinished together decide whether an edit removes a few lines' marks or all of them.
 * marked_ counts the marked lines, so clear and the handlers can skip their work when nothing is
 * marked.
 */
#include "ui/editor/check_marks.h"

#include "ui/editor/document_editor.h"

#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

namespace webtrel {
namespace {

using Sci = QsciScintillaBase;

constexpr int kMargin = 1; // the symbol margin, right of the line numbers
constexpr int kMarginWidth = 14;
// Marker numbers of our own, below the folding markers (25 and up).
constexpr int kFirstMarker = 20;

// Scintilla draws a line's markers in number order: the error's comes last, on top.
int MarkerOf(check::Kind kind) {
    // A kind of 0 gives marker 22 and a kind of 2 gives marker 20, so only kinds 0 to 2 fall
    // inside kMarkerMask.
    return kFirstMarker + 2 - static_cast<int>(kind);
}

// Serves both as the margin's mask and as the test on SCI_MARKERGET results, so the folding
// markers neither show in this margin nor count as marks.
constexpr unsigned kMarkerMask =
    (1u << kFirstMarker) | (1u << (kFirstMarker + 1)) | (1u << (kFirstMarker + 2));

} // namespace

CheckMarks& CheckMarks::of(DocumentEditor& editor) {
    // Looking for an existing child keeps one object per editor, so the markers are defined and
    // the signals connected only once; the new one is parented to the editor, which owns it.
    if (auto* marks = editor.findChild<CheckMarks*>(QString(), Qt::FindDirectChildrenOnly))
        return *marks;
    return *new CheckMarks(editor);
}

CheckMarks::CheckMarks(DocumentEditor& editor) : QObject(&editor), editor_(editor) {
    const std::pair<check::Kind, QColor> looks[] = {
        {check::Kind::Error, QColor(0xD3, 0x2F, 0x2F)},
        {check::Kind::Warning, QColor(0xF5, 0x9E, 0x0B)},
        {check::Kind::Access, QColor(0x1E, 0x63, 0xC8)},
    };
    for (const auto& [kind, colour] : looks) {
        const auto marker = static_cast<unsigned long>(MarkerOf(kind));
        editor_.SendScintilla(Sci::SCI_MARKERDEFINE, marker, long(Sci::SC_MARK_CIRCLE));
        editor_.SendScintilla(Sci::SCI_MARKERSETBACK, marker, colour);
        editor_.SendScintilla(Sci::SCI_MARKERSETFORE, marker, colour.darker(130));
    }
    editor_.SendScintilla(Sci::SCI_SETMARGINTYPEN, kMargin, long(Sci::SC_MARGIN_SYMBOL));
    editor_.SendScintilla(Sci::SCI_SETMARGINMASKN, kMargin, long(kMarkerMask));
    editor_.viewport()->installEventFilter(this);

    // An edit takes the marks off the lines it touches. Scintilla tells an edit by position
    // only while its notices are on; a change made with them off (the whole text replaced)
    // is told by the editor alone, and the marks, gathered on its first line, all go.
    connect(&editor_, &DocumentEditor::textAboutToChange, this, [this] { untold_ = true; });
    // The editor's constructor connects its own SCN_MODIFIED handler first, and that handler emits
    // textAboutToChange. Qt then runs this one, which resets untold_, so an edit Scintilla
    // reported does not clear every mark at changeFinished.
    connect(&editor_, &Sci::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                untold_ = false;
                if (marked_ == 0 || !(type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)))
                    return;
                const long first = editor_.SendScintilla(Sci::SCI_LINEFROMPOSITION, position);
                const long last =
                    type & Sci::SC_MOD_BEFOREDELETE
                        ? editor_.SendScintilla(Sci::SCI_LINEFROMPOSITION, position + length)
                        : first;
                removeOnLines(first, last);
            });
    // untold_ still set here means textAboutToChange came without any SCN_MODIFIED, as with
    // replaceWholeText, which turns the notices off.
    connect(&editor_, &DocumentEditor::changeFinished, this, [this] {
        if (untold_)
            clear();
        untold_ = false;
    });
}

void CheckMarks::show(const std::vector<check::Row>& rows) {
    clear();
    std::vector<const check::Row*> onLines;
    for (const check::Row& row : rows)
        if (row.line > 0)
            onLines.push_back(&row);
    std::stable_sort(onLines.begin(), onLines.end(),
                     [](const check::Row* a, const check::Row* b) { return a->line < b->line; });
    const long lines = editor_.SendScintilla(Sci::SCI_GETLINECOUNT);
    for (size_t i = 0; i < onLines.size();) {
        const long line = std::min<long>(onLines[i]->line - 1, lines - 1);
        check::Kind worst = onLines[i]->kind;
        QByteArray messages;
        for (; i < onLines.size() && std::min<long>(onLines[i]->line - 1, lines - 1) == line; ++i) {
            worst = std::min(worst, onLines[i]->kind); // errors first in the enumeration
            if (!messages.isEmpty())
                messages += '\n';
            messages += check::KindName(onLines[i]->kind);
            messages += ": ";
            messages += onLines[i]->message;
        }
        editor_.SendScintilla(Sci::SCI_MARKERADD, static_cast<unsigned long>(line),
                              long(MarkerOf(worst)));
        // Kept as the line's margin text, which no margin of the editor shows: Scintilla
        // moves it with its line, so the tool tip finds a line's messages at once.
        editor_.SendScintilla(Sci::SCI_MARGINSETTEXT, static_cast<uintptr_t>(line),
                              messages.constData());
        // Counts lines, not rows, matching removeOnLines, which takes one off for each line it
        // unmarks.
        ++marked_;
    }
    if (marked_ > 0)
        editor_.SendScintilla(Sci::SCI_SETMARGINWIDTHN, kMargin, long(kMarginWidth));
}

void CheckMarks::clear() {
    if (marked_ == 0)
        return;
    for (int kind = 0; kind < 3; ++kind)
        editor_.SendScintilla(Sci::SCI_MARKERDELETEALL, kFirstMarker + kind);
    editor_.SendScintilla(Sci::SCI_MARGINTEXTCLEARALL);
    marked_ = 0;
}

void CheckMarks::removeOnLines(long first, long last) {
    // Stops as soon as no marks are left; lines with none of the three markers leave marked_
    // unchanged.
    for (long line = first; line <= last && marked_ > 0; ++line) {
        if (!(editor_.SendScintilla(Sci::SCI_MARKERGET, line) & kMarkerMask))
            continue;
        for (int kind = 0; kind < 3; ++kind)
            editor_.SendScintilla(Sci::SCI_MARKERDELETE, static_cast<unsigned long>(line),
                                  long(kFirstMarker + kind));
        editor_.SendScintilla(Sci::SCI_MARGINSETTEXT, static_cast<uintptr_t>(line),
                              static_cast<const char*>(nullptr));
        --marked_;
    }
}

QString CheckMarks::messagesAt(int line) const {
    // The marker test comes first, so margin text on an unmarked line is not reported.
    if (line < 0 || !(editor_.SendScintilla(Sci::SCI_MARKERGET, line) & kMarkerMask))
        return {};
    // The first call, with a null buffer, returns the text's length; the second fills a buffer of
    // that size.
    QByteArray text(editor_.SendScintilla(Sci::SCI_MARGINGETTEXT, static_cast<unsigned long>(line),
                                          static_cast<void*>(nullptr)),
                    '\0');
    editor_.SendScintilla(Sci::SCI_MARGINGETTEXT, static_cast<unsigned long>(line),
                          static_cast<void*>(text.data()));
    return QString::fromUtf8(text);
}

std::vector<int> CheckMarks::markedLines() const {
    std::vector<int> lines;
    // SCI_MARKERNEXT returns -1 when no later line carries a marker, which ends the loop.
    for (long line = editor_.SendScintilla(Sci::SCI_MARKERNEXT, 0L, long(kMarkerMask)); line >= 0;
         line = editor_.SendScintilla(Sci::SCI_MARKERNEXT, static_cast<unsigned long>(line + 1),
                                      long(kMarkerMask)))
        lines.push_back(static_cast<int>(line));
    return lines;
}

bool CheckMarks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || marked_ == 0)
        return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    // The symbol margin starts where the line-number margin ends. A 40-pixel number margin and the
    // 14-pixel symbol margin take tool tips only for x from 40 to 53.
    const long left = editor_.SendScintilla(Sci::SCI_GETMARGINWIDTHN, 0);
    const long right = left + editor_.SendScintilla(Sci::SCI_GETMARGINWIDTHN, kMargin);
    if (help->pos().x() < left || help->pos().x() >= right)
        return QObject::eventFilter(watched, event);
    // Measured at the margin's right edge, where the text begins, to find the line under the
    // pointer.
    const long position = editor_.SendScintilla(Sci::SCI_POSITIONFROMPOINT,
                                                static_cast<unsigned long>(right), help->pos().y());
    const QString text =
        messagesAt(static_cast<int>(editor_.SendScintilla(Sci::SCI_LINEFROMPOSITION, position)));
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, editor_.viewport());
    // The event is taken even when no text is shown, so the default tool tip never appears over
    // the margin.
    return true;
}

void GoToCheckPosition(DocumentEditor& editor, int line, int column) {
    const long lines = editor.SendScintilla(Sci::SCI_GETLINECOUNT);
    // Lines out of range go to the first or the last line.
    const long at = std::clamp<long>(line - 1, 0, lines - 1);
    const long start = editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, at);
    const long end = editor.SendScintilla(Sci::SCI_GETLINEENDPOSITION, at);
    long position = start;
    if (column > 1) {
        // Characters, as the check counts them, not bytes.
        position = editor.SendScintilla(Sci::SCI_POSITIONRELATIVE,
                                        static_cast<unsigned long>(start), long(column - 1));
        // A move that fails or runs past the line's end puts the caret at the end of the line.
        if (position <= start || position > end)
            position = end;
    }
    editor.SendScintilla(Sci::SCI_ENSUREVISIBLEENFORCEPOLICY, at);
    editor.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(position));
    editor.setFocus(Qt::OtherFocusReason);
}

} // namespace webtrel
