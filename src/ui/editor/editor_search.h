#pragma once
#include <optional>
#include <string_view>

namespace webtrel {

class DocumentEditor;

// Moves through an editor's text without copying it: each scan reads the buffer from the
// caret on, where the editor keeps it whole.

// Finds `needle` after the caret and selects it, the caret at its end; false (nothing
// changed) when there is none.
bool FindNext(DocumentEditor& editor, std::string_view needle, bool matchCase);

// Replaces every occurrence after the caret, going forward only, each as its own undo
// step; the caret ends after the last one, and listeners hear of the change once. Returns
// how many were replaced.
long long ReplaceAllForward(DocumentEditor& editor, std::string_view needle,
                            std::string_view replacement);

// Puts the caret at the start of line `line` (1 is the first; kept inside the text) and
// scrolls it to the middle of the view.
void GoToLineAndCenter(DocumentEditor& editor, long long line);

// Puts the caret at the end of line `line` counted by line breaks (0 or less: the start of
// the text); false, the caret unmoved, when the text has fewer breaks.
bool GoToLineEnd(DocumentEditor& editor, long long line);

} // namespace webtrel
