/*
 * Finds the start tag around the caret, checks later that it is still there unchanged, and writes
 * a replacement over it. StartTagAtCaret copies a window of at most kReach bytes on each side of
 * the caret, lets core's FindStartTagAround locate the tag in it, and returns the tag's absolute
 * byte position and bytes. StillInText compares those bytes with the text as it is now. ReplaceTag
 * overwrites them as one undo step. The TagInText a caller holds between these calls is the only
 * state.
 */
#include "ui/editor/tag_edit.h"

#include "core/inspector/start_tag.h"
#include "ui/editor/document_editor.h"

#include <algorithm>

namespace webtrel {
namespace {

// How far from the caret a tag may reach: a tag longer than this is no tag to edit in a
// form, and the look stays bounded on a page of any size.
constexpr long kReach = 16 * 1024;

// Lets callers pass only the message, with both arguments defaulting to zero.
long send(DocumentEditor& editor, unsigned int message, unsigned long w = 0, long l = 0) {
    return editor.SendScintilla(message, w, l);
}

} // namespace

std::optional<TagInText> StartTagAtCaret(DocumentEditor& editor) {
    const long length = send(editor, QsciScintillaBase::SCI_GETLENGTH);
    const long caret = send(editor, QsciScintillaBase::SCI_GETCURRENTPOS);
    // The window is clamped to the text: caret 100 in a 50 000-byte file reads bytes 0 to 16 484.
    const long from = std::max(0L, caret - kReach);
    const long to = std::min(length, caret + kReach);
    const QByteArray window = editor.bytes(static_cast<int>(from), static_cast<int>(to));
    // bytes() adds the terminating zero Scintilla writes.
    const std::string_view text(window.constData(),
                                std::min<std::size_t>(window.size(), std::size_t(to - from)));
    // The caret is made relative to the window, and the span found is shifted back by `from`
    // below.
    const auto span = inspector::FindStartTagAround(text, static_cast<std::size_t>(caret - from));
    if (!span)
        return std::nullopt;
    return TagInText{from + static_cast<long>(span->begin),
                     std::string(text.substr(span->begin, span->end - span->begin))};
}

bool StillInText(DocumentEditor& editor, const TagInText& tag) {
    const long end = tag.begin + static_cast<long>(tag.bytes.size());
    // A tag that would now run past the end of the text cannot match.
    if (tag.begin < 0 || end > send(editor, QsciScintillaBase::SCI_GETLENGTH))
        return false;
    const QByteArray now = editor.bytes(static_cast<int>(tag.begin), static_cast<int>(end));
    return std::string_view(now.constData(), std::min<std::size_t>(now.size(), tag.bytes.size())) ==
           tag.bytes;
}

void ReplaceTag(DocumentEditor& editor, const TagInText& tag, std::string_view text) {
    const long length = static_cast<long>(tag.bytes.size());
    const long caret = send(editor, QsciScintillaBase::SCI_GETCURRENTPOS);
    // Strictly inside: a caret on the '<' or just after the tag is left where Scintilla moves it.
    const bool caretInside = caret > tag.begin && caret < tag.begin + length;
    editor.beginUndoAction();
    send(editor, QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(tag.begin),
         tag.begin + length);
    editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                         static_cast<unsigned long>(text.size()), text.data());
    editor.endUndoAction();
    if (caretInside) {
        // The same offset into the new tag, clamped to its last byte: a caret 9 bytes into a tag
        // replaced by a 6-byte one lands at offset 5.
        const long inside = std::min(caret - tag.begin, static_cast<long>(text.size()) - 1);
        send(editor, QsciScintillaBase::SCI_GOTOPOS,
             static_cast<unsigned long>(tag.begin + std::max(0L, inside)));
    }
    emit editor.changeFinished();
}

} // namespace webtrel
