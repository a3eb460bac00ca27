#pragma once
// The editor's side of editing a tag that is already in the text: finding the start tag
// around the caret, and writing a new one over it.
#include <optional>
#include <string>
#include <string_view>

namespace webtrel {

class DocumentEditor;

struct TagInText {
    long begin = 0;    // byte position of the "<"
    std::string bytes; // the whole start tag, as written
};

// The start tag that holds the caret; nullopt when the caret is in none (or in one too
// long to be a tag someone edits in a form).
std::optional<TagInText> StartTagAtCaret(DocumentEditor& editor);

// Whether the text still holds `tag.bytes` at `tag.begin`.
bool StillInText(DocumentEditor& editor, const TagInText& tag);

// Writes `text` over `tag` as one undo step; a caret inside the tag stays inside it.
void ReplaceTag(DocumentEditor& editor, const TagInText& tag, std::string_view text);

} // namespace webtrel
