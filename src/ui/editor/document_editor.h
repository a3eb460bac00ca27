#pragma once
// ui/editor: the Scintilla widget of a document and everything that speaks to Scintilla,
// its screen reader access and its searches among them.
#include "core/document/character_count.h"
#include "core/transform/file_codec.h"

#include <QByteArray>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace webtrel {

// The colouring editor of one document. Text is UTF-8 with the file's own breaks; positions shown
// to the user are character counts, kept up to date change by change so that they cost the
// same anywhere in a large file.
class DocumentEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit DocumentEditor(QWidget* parent = nullptr);

    // The document's own saved-state flag: set by every change, cleared by saving.
    bool modifiedFlag() const { return modified_; }
    void setModifiedFlag(bool modified) { modified_ = modified; }

    // Whole text without copying it out of the editor; valid until the next change. It
    // moves the editor's gap to the end, which costs a move of the text after the last edit.
    std::string_view textView() const;
    void setWholeText(std::string_view utf8);
    // Loading in pieces: no undo step, one change notice (at the start).
    void beginLoad(uint64_t sizeEstimate);
    void appendLoaded(std::string_view utf8);
    void endLoad();

    qint64 characterCount() const;
    qint64 selStartCharacters() const;

    // Scintilla's own character index of every line, which screen readers are served
    // through: built now (or at the end of a load under way), and again after every load.
    // Building it reads the whole text, so only an editor whose text a screen reader reads
    // has one. Answers whether the index is there.
    bool keepLineCharacterIndex();

    // The style of the line breaks the user types and inserts; breaks already in the
    // text stay as they are.
    void setLineBreakStyle(LineBreak style);

    // Replaces the selection (or inserts at the caret) as one undo step, turning the
    // single line feeds of fragment texts into the editor's line breaks.
    void replaceSelection(const QString& text);
    // Replaces the whole text as one undo step, told once to listeners; the caret goes to
    // the start without scrolling to it, which would lay out a long line at once.
    void replaceWholeText(std::string_view utf8);

    // Long lines wrapped at word ends in the window, or not.
    bool wordWrap() const;
    void setWordWrap(bool on);

    // Where the caret and the view stand, by line; put back after the text is replaced, as
    // near as the new text allows.
    struct Place {
        int line = 0;
        int index = 0;
        int firstLine = 0;
    };
    Place place() const;
    void restorePlace(const Place& place);

    // The text where it lies, in two pieces around the editor's gap, which stays where it
    // is (no move of the text); valid until the next change.
    SplitText splitText() const;
    // The text as one string, copied from the two pieces: for readers that need it whole
    // and keep it, without moving the gap as textView() does.
    std::string textCopy() const;

    // Installs the editor's accessibility interface (its text for screen readers); call
    // before the first editor exists.
    static void installAccessibility();
    // Keys the program's commands use (combined key codes): every editor made from now on
    // drops its own binding of them, which would otherwise act instead (Ctrl+Shift+L
    // deletes a line in the editor).
    static void reserveKeys(const QList<int>& keys);

public slots:
    void undo() override;
    void redo() override;
    void cut() override;
    void paste() override;

signals:
    // Comes just before a change of the text lands (QScintilla's textChanged() is not
    // raised: see the event mask); changeFinished() comes once it has.
    void textAboutToChange();
    void changeFinished();
    void entered();
    void keyActivity();
    // The program's own context menu is wanted at `globalPos`.
    void contextMenuWanted(const QPoint& globalPos);
    // A line too long to colour again as a whole after each change was first changed; told
    // once for each editor.
    void longLineChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The character counts, counted afresh when a change went by untold.
    CharacterIndex& characters() const;
    // Told before a change lands (an insertion's bytes are not told, only where and how many).
    void noteChange(int type, long position, long length);
    void holdLineCharacterIndex(bool hold);
    // Large documents are coloured in the background; see the definition.
    void chooseStyling();
    void restoreUndoneSelection();
    void noteLongLineChange(int type, long position, long length);
    void colourAroundLongLineChange();
    void recolourAfterLongLineChanges();

    // Selections replaced by replaceSelection(), so that undoing the replacement
    // selects the old text again; the undo step carries the index.
    std::vector<std::pair<long, long>> replacedSelections_;
    std::optional<std::pair<long, long>> selectionToRestore_;

    mutable CharacterIndex characters_;
    bool notifying_ = false;     // textAboutToChange() comes from the editor's own notice
    unsigned long loadMask_ = 0; // the notices asked for outside a load
    bool lineIndexWanted_ = false;
    bool lineIndexHeld_ = false;
    bool loading_ = false;
    // Where the colours were right before a change inside a long line, moved with the
    // changes since; -1 when no such change waits for the next paint.
    long styledBeforeLongLineChange_ = -1;
    bool longLineToldOf_ = false;
    long recolourFrom_ = -1; // the first changed place of a long line not coloured yet
    QTimer recolourTimer_;

    bool modified_ = false;
};

} // namespace webtrel
