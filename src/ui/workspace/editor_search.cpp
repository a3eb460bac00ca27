/*
 * Searches, replaces and moves the caret in a DocumentEditor by sending Scintilla messages
 * directly. tail gives a view into the editor's own buffer from an offset to the end, and FindText
 * searches it. Hits are relative to that offset, so they are added back before selecting or
 * replacing. ReplaceAllForward switches off modification notices for its loop and restores the
 * previous mask afterwards. GoToLineAndCenter takes a 1-based line number.
 */
#include "ui/workspace/editor_search.h"

#include "core/workspace/go_to_line.h"
#include "core/workspace/text_search.h"
#include "ui/workspace/document_editor.h"

#include <algorithm>

namespace webtrel {
namespace {

// The text from `from` to the end, read in place.
std::string_view tail(DocumentEditor& editor, long from) {
    // A start at or past the end gives an empty view, so callers find nothing rather than asking
    // for a negative range.
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (from >= length)
        return {};
    // The pointer stays valid only until the text changes, which is why ReplaceAllForward calls
    // tail again after every replacement.
    const auto* data = reinterpret_cast<const char*>(editor.SendScintilla(
        QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), length - from));
    return {data, static_cast<size_t>(length - from)};
}

} // namespace

bool FindNext(DocumentEditor& editor, std::string_view needle, bool matchCase) {
    const long caret = editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // The search starts at the caret. SCI_SETSEL below leaves the caret at the end of the match,
    // so repeated calls move forward through the text.
    const size_t hit = FindText(tail(editor, caret), 0, needle, matchCase);
    if (hit == std::string_view::npos)
        return false;
    const size_t length = needle.size();
    // Anchor at the match start, caret at its end: caret 10, hit 4 and a three-byte needle select
    // 14 to 17.
    editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(caret + hit),
                         static_cast<long>(caret + hit + length));
    return true;
}

long long ReplaceAllForward(DocumentEditor& editor, std::string_view needle,
                            std::string_view replacement) {
    long long count = 0;
    long at = editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // Told once that the text changes, not twice for every replacement.
    const long mask = editor.SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
    // The signal is sent only when at least one match exists, so a replace that changes nothing
    // tells no listener.
    if (FindText(tail(editor, at), 0, needle, true) != std::string_view::npos)
        emit editor.textAboutToChange();
    editor.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    for (;;) {
        // Matching here is always case-sensitive.
        const size_t hit = FindText(tail(editor, at), 0, needle, true);
        if (hit == std::string_view::npos)
            break;
        const long start = at + static_cast<long>(hit);
        editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE,
                             static_cast<unsigned long>(start),
                             static_cast<long>(start + needle.size()));
        editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                             static_cast<unsigned long>(replacement.size()), replacement.data());
        // Searching resumes after the inserted text, so a replacement that contains the needle is
        // not matched again. Needle "a" and replacement "aa" at 5 move at to 7.
        at = start + static_cast<long>(replacement.size());
        ++count;
    }
    // The loop has no early exit, so the saved mask is always restored.
    editor.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(mask));
    if (count > 0)
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(at));
    return count;
}

void GoToLineAndCenter(DocumentEditor& editor, long long line) {
    const long lines = editor.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    // The 1-based line is clamped to the document: 0 or less goes to the first line, and 500 in a
    // 120-line text gives index 119.
    const long index = static_cast<long>(std::clamp<long long>(line - 1, 0, lines - 1));
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOLINE, static_cast<unsigned long>(index));
    editor.SendScintilla(QsciScintillaBase::SCI_VERTICALCENTRECARET);
}

bool GoToLineEnd(DocumentEditor& editor, long long line) {
    // A line that LeftEndOffset rejects leaves the caret where it was and reports false.
    const std::optional<size_t> offset = LineEndOffset(editor.textView(), line);
    if (!offset)
        return false;
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(*offset));
    return true;
}

} // namespace webtrel
