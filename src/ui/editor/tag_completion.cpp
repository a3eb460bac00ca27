/*
 * Opens the editor's completion list as characters are typed, and writes the chosen entry back
 * with whatever the markup needs after it. charAdded first filters keys cheaply. It then asks
 * core's CompletionAt for the context at the caret, and when the context's kind matches the key,
 * offer builds a newline-joined list from CompletionWords and the vocabulary source and remembers
 * the context in shown_. chosen takes that remembered context, cancels the list, replaces the
 * typed word itself in one undo action and places the caret. After an attribute it queues
 * offerValues. The enabled flag and the vocabulary source are statics shared by every editor.
 */
#include "ui/editor/tag_completion.h"

#include "ui/editor/document_editor.h"
#include "ui/editor/editor_markup.h"

#include <QTimer>

namespace webtrel {
namespace {

using markup::ListKind;
using Sci = QsciScintillaBase;

// A function-local static, created on first use and shared by every TagCompletion; lists are
// offered until setEnabled(false).
bool& enabledFlag() {
    static bool on = true;
    return on;
}

// Empty until setVocabulary is called; offer then falls back to an empty Vocabulary.
std::function<markup::Vocabulary()>& vocabularySource() {
    static std::function<markup::Vocabulary()> source;
    return source;
}

// Never part of a name or value a list holds.
constexpr char kSeparator = '\n';

// ASCII letters only: any other key that is not one of the trigger characters opens nothing.
bool isLetter(int ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

} // namespace

void TagCompletion::setEnabled(bool on) {
    enabledFlag() = on;
}

bool TagCompletion::enabled() {
    return enabledFlag();
}

void TagCompletion::setVocabulary(std::function<markup::Vocabulary()> source) {
    vocabularySource() = std::move(source);
}

// Parented to the editor, so Qt deletes it together with the editor whose reference it keeps.
TagCompletion::TagCompletion(DocumentEditor& editor) : QObject(&editor), editor_(editor) {
    connect(&editor, &Sci::SCN_CHARADDED, this, &TagCompletion::charAdded);
    connect(&editor, qOverload<const char*, int>(&Sci::SCN_AUTOCSELECTION), this,
            &TagCompletion::chosen);
    // A cancelled list forgets its context, so chosen ignores a selection notice for a list this
    // object has not opened since.
    connect(&editor, &Sci::SCN_AUTOCCANCELLED, this, [this] { shown_.reset(); });
}

void TagCompletion::charAdded(int ch) {
    if (!enabled())
        return;
    // Most keys open nothing: only these are worth a look at the markup.
    const bool listShown = editor_.SendScintilla(Sci::SCI_AUTOCACTIVE) != 0;
    ListKind wanted;
    switch (ch) {
    case '<':
        wanted = ListKind::Elements;
        break;
    case '/':
        wanted = ListKind::ClosingTag;
        break;
    case ' ':
    case '\t':
        wanted = ListKind::Attributes;
        break;
    case '"':
    case '\'':
        wanted = ListKind::Values;
        break;
    default:
        // A plain letter is looked at only while no list is open; the checks below then require it
        // to be the first letter of a name.
        if (!isLetter(ch) || listShown)
            return;
        wanted = ListKind::Nothing; // the first letter of a name, the list closed
        break;
    }
    const long caret = editor_.SendScintilla(Sci::SCI_GETCURRENTPOS);
    // No list while a range is selected, only at a bare caret.
    if (caret != editor_.SendScintilla(Sci::SCI_GETANCHOR))
        return;
    // The character before the one just typed (caret - 1 holds the typed key), or 0 near the start
    // of the text; for "</" typed, before is '<'.
    const long before = caret < 2 ? 0 : editor_.SendScintilla(Sci::SCI_GETCHARAT, caret - 2);
    if (ch == '/' && before != '<')
        return;
    // A letter opens a list only as the first of a name.
    if (wanted == ListKind::Nothing && before != '<' && before != ' ' && before != '\t' &&
        before != '\n')
        return;
    const markup::CompletionContext context =
        markup::CompletionAt(EditorMarkup(editor_), size_t(caret));
    // The key and the markup must agree. For a letter, the context must be an element or attribute
    // name whose word starts one byte before the caret: caret 5 with wordStart 4 means the letter
    // is the first. For a trigger key, the context's kind must be the kind that key asks for.
    if (wanted == ListKind::Nothing
            ? !((context.kind == ListKind::Elements || context.kind == ListKind::Attributes) &&
                size_t(caret) == context.wordStart + 1)
            : context.kind != wanted)
        return;
    offer(context);
}

bool TagCompletion::offer(const markup::CompletionContext& context) {
    // Asked each time a list opens, so a profile change reaches the next list.
    const markup::Vocabulary vocabulary =
        vocabularySource() ? vocabularySource()() : markup::Vocabulary{};
    const std::vector<std::string> words = markup::CompletionWords(context, vocabulary);
    if (words.empty())
        return false;
    std::string list;
    for (const std::string& word : words) {
        if (!list.empty())
            list += kSeparator;
        list += word;
    }
    const long caret = editor_.SendScintilla(Sci::SCI_GETCURRENTPOS);
    // Set before every show, since the list is joined with kSeparator rather than Scintilla's
    // default separator.
    editor_.SendScintilla(Sci::SCI_AUTOCSETSEPARATOR, static_cast<unsigned long>(kSeparator));
    editor_.SendScintilla(Sci::SCI_AUTOCSETIGNORECASE, 1UL);
    editor_.SendScintilla(Sci::SCI_AUTOCSETCASEINSENSITIVEBEHAVIOUR,
                          static_cast<unsigned long>(Sci::SC_CASEINSENSITIVEBEHAVIOUR_IGNORECASE));
    editor_.SendScintilla(Sci::SCI_AUTOCSETORDER,
                          static_cast<unsigned long>(Sci::SC_ORDER_PERFORMSORT));
    editor_.SendScintilla(Sci::SCI_AUTOCSETAUTOHIDE, 1UL);
    // A single match is still shown as a list rather than taken at once, so the insertion goes
    // through chosen.
    editor_.SendScintilla(Sci::SCI_AUTOCSETCHOOSESINGLE, 0UL);
    editor_.SendScintilla(Sci::SCI_AUTOCSETDROPRESTOFWORD, 0UL);
    editor_.SendScintilla(Sci::SCI_AUTOCSETMAXHEIGHT, 10UL);
    // Stored before showing. SCI_AUTOCSHOW's first argument is how much of the word is already
    // typed: caret 12 with wordStart 10 gives 2 characters matched against the list.
    shown_ = context;
    editor_.SendScintilla(Sci::SCI_AUTOCSHOW,
                          static_cast<unsigned long>(caret - long(context.wordStart)),
                          list.c_str());
    return true;
}

void TagCompletion::chosen(const char* selection, int position) {
    if (!shown_ || !selection)
        return;
    const markup::CompletionContext context = std::move(*shown_);
    shown_.reset();
    // Written here rather than by the list, so that what follows the name comes with it
    // in the same undo step.
    editor_.SendScintilla(Sci::SCI_AUTOCCANCEL);
    const long caret = editor_.SendScintilla(Sci::SCI_GETCURRENTPOS);
    long from = long(context.wordStart);
    // If the remembered word start lies past the caret, the start position Scintilla reports with
    // the selection is used instead.
    if (from > caret)
        from = position;
    const auto next = [&](long at) { return char(editor_.SendScintilla(Sci::SCI_GETCHARAT, at)); };
    std::string text = selection;
    long caretAfter = -1; // from the start of the text written; -1: at its end
    bool thenValues = false;
    switch (context.kind) {
    // '>' is added only when one does not already follow, so choosing in "</|>" gives "</div>"
    // rather than "</div>>".
    case ListKind::ClosingTag:
        if (next(caret) != '>')
            text += '>';
        break;
    case ListKind::Attributes:
        // Adds ="" with the caret between the quotes: for "href" the text becomes href="" of 7
        // bytes, and caretAfter is 6, just before the closing quote.
        if (next(caret) != '=') {
            text += "=\"\"";
            caretAfter = long(text.size()) - 1;
            thenValues = true;
        }
        break;
    case ListKind::Values: {
        // The opening quote is the character just before the word; when the same quote already
        // follows the caret, the caret is put past it.
        const char quote = from > 0 ? next(from - 1) : '"';
        if (next(caret) == quote)
            caretAfter = long(text.size()) + 1; // past the closing quote
        break;
    }
    default:
        break;
    }
    // The typed prefix is replaced from the word start to the caret, so the prefix and what was
    // added undo together.
    editor_.SendScintilla(Sci::SCI_BEGINUNDOACTION);
    editor_.SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), caret);
    editor_.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(text.size()),
                          text.c_str());
    editor_.SendScintilla(Sci::SCI_ENDUNDOACTION);
    editor_.SendScintilla(
        Sci::SCI_GOTOPOS,
        static_cast<unsigned long>(from + (caretAfter < 0 ? long(text.size()) : caretAfter)));
    // Not from inside the list's own notice, which would take a list opened now for the
    // one just chosen from.
    if (thenValues)
        QTimer::singleShot(0, this, &TagCompletion::offerValues);
}

// Runs from a zero-delay timer after chosen has returned. The context is read afresh, and a list
// opens only if the caret really sits inside a value.
void TagCompletion::offerValues() {
    const long caret = editor_.SendScintilla(Sci::SCI_GETCURRENTPOS);
    const markup::CompletionContext context =
        markup::CompletionAt(EditorMarkup(editor_), size_t(caret));
    if (context.kind == ListKind::Values)
        offer(context);
}

} // namespace webtrel
