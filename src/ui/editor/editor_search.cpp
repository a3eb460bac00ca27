#include "ui/editor/editor_search.h"

#include "core/search/go_to_line.h"
#include "core/search/text_search.h"
#include "ui/editor/document_editor.h"

#include <algorithm>

namespace webtrel {
namespace {

// The text from `from` to the end, read in place.
std::string_view tail(DocumentEditor& editor, long from) {
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (from >= length)
        return {};
    const auto* data = reinterpret_cast<const char*>(editor.SendScintilla(
        QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), length - from));
    return {data, static_cast<size_t>(length - from)};
}

} // namespace

bool FindNext(DocumentEditor& editor, std::string_view needle, bool matchCase) {
    const long caret = editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const size_t hit = FindText(tail(editor, caret), 0, needle, matchCase);
    if (hit == std::string_view::npos)
        return false;
    const size_t length = needle.size();
    editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(caret + hit),
                         static_cast<long>(caret + hit + length));
    return true;
}

long long ReplaceAllForward(DocumentEditor& editor, std::string_view needle,
                            std::string_view replacement) {
    long at = editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // The occurrences first: the room for the whole result is made once, before the undo
    // history grows, rather than by regrowing the text and its styles half way.
    long long count = 0;
    {
        const std::string_view text = tail(editor, at);
        for (size_t from = 0;; ++count) {
            const size_t hit = FindText(text, from, needle, true);
            if (hit == std::string_view::npos)
                break;
            from = hit + needle.size();
        }
    }
    if (count == 0)
        return 0;
    if (replacement.size() > needle.size()) {
        const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        const auto grown =
            static_cast<unsigned long long>(count) * (replacement.size() - needle.size());
        editor.SendScintilla(QsciScintillaBase::SCI_ALLOCATE,
                             static_cast<unsigned long>(length + grown + (64 << 10)));
    }
    // Only the part that differs is replaced: a replacement that adds to the found text is an
    // insertion, which the undo history keeps in half the room of a deletion and an
    // insertion. The ends kept stay whole characters.
    const auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    size_t same = 0;
    while (same < needle.size() && same < replacement.size() && needle[same] == replacement[same])
        ++same;
    while (same > 0 && ((same < needle.size() && continuation(needle[same])) ||
                        (same < replacement.size() && continuation(replacement[same]))))
        --same;
    size_t sameEnd = 0;
    while (sameEnd < needle.size() - same && sameEnd < replacement.size() - same &&
           needle[needle.size() - 1 - sameEnd] == replacement[replacement.size() - 1 - sameEnd])
        ++sameEnd;
    while (sameEnd > 0 && continuation(needle[needle.size() - sameEnd]))
        --sameEnd;
    const std::string_view written = replacement.substr(same, replacement.size() - same - sameEnd);
    const long removed = static_cast<long>(needle.size() - same - sameEnd);

    // Told once that the text changes, not twice for every replacement.
    emit editor.textAboutToChange();
    const long mask = editor.SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
    editor.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    long long done = 0;
    for (; done < count; ++done) {
        const size_t hit = FindText(tail(editor, at), 0, needle, true);
        if (hit == std::string_view::npos)
            break;
        const long start = at + static_cast<long>(hit) + static_cast<long>(same);
        editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE,
                             static_cast<unsigned long>(start), start + removed);
        editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                             static_cast<unsigned long>(written.size()), written.data());
        at = at + static_cast<long>(hit) + static_cast<long>(replacement.size());
    }
    editor.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(mask));
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(at));
    emit editor.changeFinished();
    return done;
}

void GoToLineAndCenter(DocumentEditor& editor, long long line) {
    const long lines = editor.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    const long index = static_cast<long>(std::clamp<long long>(line - 1, 0, lines - 1));
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOLINE, static_cast<unsigned long>(index));
    editor.SendScintilla(QsciScintillaBase::SCI_VERTICALCENTRECARET);
}

// Line n ends where its break starts; the editor's own line index counts CR LF, a lone CR and
// a lone LF as one break each, and reading it leaves the text where it is in memory.
bool GoToLineEnd(DocumentEditor& editor, long long line) {
    using Sci = QsciScintillaBase;
    if (line <= 0) {
        editor.SendScintilla(Sci::SCI_GOTOPOS, 0UL);
        return true;
    }
    const long breaks = editor.SendScintilla(Sci::SCI_GETLINECOUNT) - 1;
    if (line > breaks)
        return false; // the last line has no break after it
    editor.SendScintilla(Sci::SCI_GOTOPOS,
                         static_cast<unsigned long>(editor.SendScintilla(
                             Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1))));
    return true;
}

} // namespace webtrel
