#pragma once
#include "core/transform/file_codec.h"

#include <QString>

#include <string_view>

class QWidget;

namespace webtrel {

class Document;

// What dialogs and tools may ask of the window around the documents.
class Workspace {
public:
    virtual ~Workspace() = default;

    // The document commands act on; null when there is none.
    virtual Document* activeDocument() const = 0;
    // The one way text is written into a document: it replaces the active document's
    // selection as one undo step.
    virtual void replaceSelection(const QString& text) = 0;
    // A new, unmodified document named `name` holding `text` (UTF-8).
    virtual Document* newDocument(const QString& name, std::string_view text,
                                  Encoding encoding) = 0;
    // The folder the program was started in.
    virtual QString startupFolder() const = 0;
    // The parent of messages and dialogs.
    virtual QWidget* window() const = 0;
};

} // namespace webtrel
