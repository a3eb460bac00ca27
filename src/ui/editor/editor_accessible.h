#pragma once
#include <QAccessibleWidget>

#include <functional>

class QAccessibleEvent;

namespace webtrel {

class DocumentEditor;

// What a screen reader sees of a document editor: its text, caret and selections in
// character (code point) offsets. Offsets go through Scintilla's line character index and
// are counted only inside one line, so every call costs the same anywhere in a large file.
class EditorAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit EditorAccessible(DocumentEditor* editor);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(QAccessible::Text t) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface: each edit is one undo step.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    // Change, caret and selection events copy text, so they are built only while an
    // accessibility client listens. A sink set here receives them instead of Qt, always
    // (tests and the keystroke benchmark); an empty one restores the default. Qt offers no
    // other way to listen without a platform bridge: offscreen, it is never active.
    using EventSink = std::function<void(QAccessibleEvent*)>;
    static void setEventSink(EventSink sink);

private:
    DocumentEditor* editor() const;
    // -1 (the end) and -2 (the caret) as Qt's text interface defines them; -1 when out of range.
    int resolve(int offset) const;
};

} // namespace webtrel
