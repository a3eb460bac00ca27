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
    return kFirstMarker + 2 - static_cast<int>(kind);
}

constexpr unsigned kMarkerMask =
    (1u << kFirstMarker) | (1u << (kFirstMarker + 1)) | (1u << (kFirstMarker + 2));

} // namespace

CheckMarks& CheckMarks::of(DocumentEditor& editor) {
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
    connect(&editor_, &Sci::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                untold_ = false;
                if (marks_.empty() ||
                    !(type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)))
                    return;
                const long first = editor_.SendScintilla(Sci::SCI_LINEFROMPOSITION, position);
                const long last =
                    type & Sci::SC_MOD_BEFOREDELETE
                        ? editor_.SendScintilla(Sci::SCI_LINEFROMPOSITION, position + length)
                        : first;
                removeOnLines(first, last);
            });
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
    // Kept in line order: marks move with the text but never pass each other, so the order
    // holds and a line's marks are found by halving.
    std::stable_sort(onLines.begin(), onLines.end(),
                     [](const check::Row* a, const check::Row* b) { return a->line < b->line; });
    const long lines = editor_.SendScintilla(Sci::SCI_GETLINECOUNT);
    marks_.reserve(onLines.size());
    for (const check::Row* row : onLines) {
        const long line = std::min<long>(row->line - 1, lines - 1);
        const int handle = static_cast<int>(editor_.SendScintilla(
            Sci::SCI_MARKERADD, static_cast<unsigned long>(line), long(MarkerOf(row->kind))));
        if (handle >= 0)
            marks_.push_back({handle, row->kind, QString::fromStdString(row->message)});
    }
    if (!marks_.empty())
        editor_.SendScintilla(Sci::SCI_SETMARGINWIDTHN, kMargin, long(kMarginWidth));
}

void CheckMarks::clear() {
    for (int kind = 0; kind < 3; ++kind)
        editor_.SendScintilla(Sci::SCI_MARKERDELETEALL, kFirstMarker + kind);
    marks_.clear();
}

namespace {

// The first of `marks` (in line order) that stands on `line` or below it.
template <typename Marks> auto FirstFrom(Marks& marks, const DocumentEditor& editor, long line) {
    return std::partition_point(marks.begin(), marks.end(), [&](const auto& mark) {
        return editor.SendScintilla(Sci::SCI_MARKERLINEFROMHANDLE, mark.handle) < line;
    });
}

} // namespace

void CheckMarks::removeOnLines(long first, long last) {
    bool any = false;
    for (long line = first; line <= last && !any; ++line)
        any = (editor_.SendScintilla(Sci::SCI_MARKERGET, line) & kMarkerMask) != 0;
    if (!any)
        return;
    const auto from = FirstFrom(marks_, editor_, first);
    const auto to = FirstFrom(marks_, editor_, last + 1);
    for (auto it = from; it != to; ++it)
        editor_.SendScintilla(Sci::SCI_MARKERDELETEHANDLE, it->handle);
    marks_.erase(from, to);
}

QString CheckMarks::messagesAt(int line) const {
    if (!(editor_.SendScintilla(Sci::SCI_MARKERGET, line) & kMarkerMask))
        return {};
    QStringList messages;
    for (auto it = FirstFrom(marks_, editor_, line);
         it != marks_.end() &&
         editor_.SendScintilla(Sci::SCI_MARKERLINEFROMHANDLE, it->handle) == line;
         ++it)
        messages << QString::fromLatin1(check::KindName(it->kind)) + QStringLiteral(": ") +
                        it->message;
    return messages.join(QLatin1Char('\n'));
}

std::vector<int> CheckMarks::markedLines() const {
    std::vector<int> lines;
    for (const Mark& mark : marks_) {
        const int line =
            static_cast<int>(editor_.SendScintilla(Sci::SCI_MARKERLINEFROMHANDLE, mark.handle));
        if (lines.empty() || lines.back() != line)
            lines.push_back(line);
    }
    return lines;
}

bool CheckMarks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || marks_.empty())
        return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    const long left = editor_.SendScintilla(Sci::SCI_GETMARGINWIDTHN, 0);
    const long right = left + editor_.SendScintilla(Sci::SCI_GETMARGINWIDTHN, kMargin);
    if (help->pos().x() < left || help->pos().x() >= right)
        return QObject::eventFilter(watched, event);
    const long position = editor_.SendScintilla(Sci::SCI_POSITIONFROMPOINT,
                                                static_cast<unsigned long>(right), help->pos().y());
    const QString text =
        messagesAt(static_cast<int>(editor_.SendScintilla(Sci::SCI_LINEFROMPOSITION, position)));
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, editor_.viewport());
    return true;
}

void GoToCheckPosition(DocumentEditor& editor, int line, int column) {
    const long lines = editor.SendScintilla(Sci::SCI_GETLINECOUNT);
    const long at = std::clamp<long>(line - 1, 0, lines - 1);
    const long start = editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, at);
    const long end = editor.SendScintilla(Sci::SCI_GETLINEENDPOSITION, at);
    long position = start;
    if (column > 1) {
        // Characters, as the check counts them, not bytes.
        position = editor.SendScintilla(Sci::SCI_POSITIONRELATIVE,
                                        static_cast<unsigned long>(start), long(column - 1));
        if (position <= start || position > end)
            position = end;
    }
    editor.SendScintilla(Sci::SCI_ENSUREVISIBLEENFORCEPOLICY, at);
    editor.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(position));
    editor.setFocus(Qt::OtherFocusReason);
}

} // namespace webtrel
