#pragma once
#include "core/check/page_check.h"

#include <QObject>
#include <QString>

#include <vector>

namespace webtrel {

class DocumentEditor;

// The lines a page check found problems on, marked in the editor's symbol margin (the most
// serious kind of the line's messages) with the messages as the margin's tool tip. A mark
// goes when its line is edited, and all go when the whole text is replaced or the page is
// checked again.
class CheckMarks : public QObject {
    Q_OBJECT
public:
    // The marks of `editor`, made the first time they are asked for.
    static CheckMarks& of(DocumentEditor& editor);

    // Replaces the marks with one per row that names a line (1 from the top).
    void show(const std::vector<check::Row>& rows);
    void clear();
    // The messages marked on `line` (0 from the top), one a line; empty when none.
    QString messagesAt(int line) const;
    // The lines that carry a mark now (0 from the top).
    std::vector<int> markedLines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CheckMarks(DocumentEditor& editor);
    void removeOnLines(long first, long last);

    DocumentEditor& editor_;
    long marked_ = 0;     // lines that carry a mark
    bool untold_ = false; // a change began that Scintilla did not tell by position
};

// Puts the caret at a check's line (1 from the top) and column (characters, 1 from the
// line's start; 0 for the start), shows it, and gives the editor the keyboard.
void GoToCheckPosition(DocumentEditor& editor, int line, int column);

} // namespace webtrel
