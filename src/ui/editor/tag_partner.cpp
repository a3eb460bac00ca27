#include "ui/editor/tag_partner.h"

#include "core/markup/tag_scan.h"
#include "ui/editor/document_editor.h"
#include "ui/editor/editor_markup.h"

namespace webtrel {
namespace {

using Sci = QsciScintillaBase;

struct Pair {
    markup::Tag tag;
    markup::Tag partner;
};

std::optional<Pair> PairAtCaret(const DocumentEditor& editor) {
    const long caret = editor.SendScintilla(Sci::SCI_GETCURRENTPOS);
    if (caret != editor.SendScintilla(Sci::SCI_GETANCHOR))
        return std::nullopt;
    const markup::MarkupText text = EditorMarkup(editor);
    const auto tag = markup::TagAround(text, size_t(caret));
    if (!tag)
        return std::nullopt;
    auto partner = markup::PartnerOf(text, *tag);
    if (!partner)
        return std::nullopt;
    return Pair{*tag, std::move(*partner)};
}

// Where a tag's name stands.
std::pair<long, long> NameOf(const markup::Tag& tag) {
    const long offset = tag.kind == markup::TagKind::End ? 2 : 1;
    return {long(tag.begin) + offset, long(tag.name.size())};
}

} // namespace

TagPartner::TagPartner(DocumentEditor& editor) : QObject(&editor), editor_(editor) {
    editor.SendScintilla(Sci::SCI_INDICSETSTYLE, kIndicator, Sci::INDIC_STRAIGHTBOX);
    editor.SendScintilla(Sci::SCI_INDICSETFORE, kIndicator, 0xE0A040L); // BGR: a light blue
    editor.SendScintilla(Sci::SCI_INDICSETALPHA, kIndicator, 90L);
    editor.SendScintilla(Sci::SCI_INDICSETOUTLINEALPHA, kIndicator, 160L);
    editor.SendScintilla(Sci::SCI_INDICSETUNDER, kIndicator, 1L);
    // While typing, the search waits for a pause: typing inside a start tag would search
    // for its partner anew with every key.
    typing_.setSingleShot(true);
    typing_.setInterval(kTypingPauseMs);
    connect(&typing_, &QTimer::timeout, this, &TagPartner::refresh);
    connect(&editor, &Sci::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & Sci::SC_UPDATE_CONTENT) {
            typing_.start();
        } else if ((updated & Sci::SC_UPDATE_SELECTION) && !typing_.isActive()) {
            refresh();
        }
    });
}

void TagPartner::refresh() {
    std::pair<long, long> wanted[2] = {};
    if (const auto pair = PairAtCaret(editor_)) {
        wanted[0] = NameOf(pair->tag);
        wanted[1] = NameOf(pair->partner);
    }
    // Marking tells of a change to the view, which comes back here: only a new pair marks.
    if (wanted[0] == marked_[0] && wanted[1] == marked_[1])
        return;
    editor_.SendScintilla(Sci::SCI_SETINDICATORCURRENT, kIndicator);
    const long length = editor_.SendScintilla(Sci::SCI_GETLENGTH);
    // The marks moved with any text typed since: cleared wherever they went.
    if (marked_[0].second > 0)
        editor_.SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0UL, length);
    for (const auto& [start, count] : wanted)
        if (count > 0)
            editor_.SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start),
                                  count);
    marked_[0] = wanted[0];
    marked_[1] = wanted[1];
}

bool GoToMatchingTag(DocumentEditor& editor) {
    const auto pair = PairAtCaret(editor);
    if (!pair)
        return false;
    editor.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(NameOf(pair->partner).first));
    return true;
}

} // namespace webtrel
