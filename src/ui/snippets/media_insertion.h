#pragma once
#include "core/snippets/media_text.h"

namespace webtrel {

class Workspace;

// "picture", "object animation" and "object sound": asks for the file(s) and writes one
// element per file, linked relative to the active document.
void InsertMedia(Workspace& workspace, snippets::MediaKind kind);

} // namespace webtrel
