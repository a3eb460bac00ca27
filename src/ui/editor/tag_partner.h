#pragma once
#include <QObject>
#include <QTimer>

#include <utility>

namespace webtrel {

class DocumentEditor;

// Marks, as brace matching does, the partner of the start or end tag the caret is in:
// both tags' names carry an indicator while the caret stays in one of them.
class TagPartner : public QObject {
    Q_OBJECT
public:
    explicit TagPartner(DocumentEditor& editor);

    // The indicator's number, for tests.
    static constexpr int kIndicator = 20;
    // How long typing pauses before the marks follow it.
    static constexpr int kTypingPauseMs = 150;

private:
    void refresh();

    DocumentEditor& editor_;
    QTimer typing_;
    std::pair<long, long> marked_[2] = {}; // start and length of each name marked
};

// Moves the caret into the partner of the tag it is in; false (the caret stays) when the
// tag has none within reach.
bool GoToMatchingTag(DocumentEditor& editor);

} // namespace webtrel
