#pragma once
#include "core/markup/markup_text.h"

namespace webtrel {

class DocumentEditor;

// The editor's text as core reads markup, with the lexer's word on each position it has
// coloured (the line being typed loses its colours with each key until the next paint).
markup::MarkupText EditorMarkup(const DocumentEditor& editor);

} // namespace webtrel
