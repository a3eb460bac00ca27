#pragma once
#include "core/snippets/media_text.h"

namespace webtrel {

class Document;
class Workspace;

// "picture", "object animation" and "object sound": asks for the file(s) and writes one
// element per file into `doc`, linked relative to it. Does nothing without a document.
void InsertMedia(Workspace& workspace, Document* doc, snippets::MediaKind kind);

} // namespace webtrel
