#pragma once
#include "core/markup/completion_context.h"

#include <QObject>

#include <functional>
#include <optional>

namespace webtrel {

class DocumentEditor;

// Offers, in the editor's own completion list while typing, the element names after "<",
// an element's attributes inside its start tag, an attribute's values after its quote and
// the element to close after "</". A choice is one undo step.
class TagCompletion : public QObject {
    Q_OBJECT
public:
    explicit TagCompletion(DocumentEditor& editor);

    // For every editor: whether lists are offered, and the names of the profile chosen now
    // (asked each time a list is about to open).
    static void setEnabled(bool on);
    static bool enabled();
    static void setVocabulary(std::function<markup::Vocabulary()> source);

private:
    void charAdded(int ch);
    void chosen(const char* selection, int position);
    // Opens the list for `context` at the caret; false when it would be empty.
    bool offer(const markup::CompletionContext& context);
    void offerValues();

    DocumentEditor& editor_;
    std::optional<markup::CompletionContext> shown_;
};

} // namespace webtrel
