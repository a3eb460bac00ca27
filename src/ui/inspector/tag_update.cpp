// Edit Tag and Update: the inspector as a form over a start tag already in the page.
#include "ui/inspector/inspector_window.h"

#include "ui/document/document.h"
#include "ui/document/workspace.h"
#include "ui/editor/document_editor.h"
#include "ui/inspector/string_grid.h"
#include "ui/widgets/prompts.h"

#include <QCheckBox>
#include <QPushButton>

#include <utility>

namespace webtrel {

using inspector::Grid;
using inspector::Profile;

namespace {

const QString kEditTagCaption = QStringLiteral("Edit Tag");

QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

void TInspektor::EditTag(Document* doc) {
    if (!doc)
        return;
    const std::optional<TagInText> tag = StartTagAtCaret(*doc->editor());
    const std::optional<inspector::StartTag> read =
        tag ? inspector::ReadStartTag(tag->bytes) : std::nullopt;
    if (!read) {
        Prompts::current().message(this, kEditTagCaption,
                                   QStringLiteral("The caret is not inside a start tag."),
                                   QMessageBox::Information);
        return;
    }
    const std::string_view name = inspector::TagName(tag->bytes, *read);
    Profile profile = profile_;
    if (!inspector::ProfileElementIndex(profile, name)) {
        const Profile other = profile == Profile::Html4 ? Profile::Html5 : Profile::Html4;
        if (!inspector::ProfileElementIndex(other, name)) {
            Prompts::current().message(
                this, kEditTagCaption,
                QStringLiteral("The inspector does not know the element \"%1\".").arg(qtText(name)),
                QMessageBox::Information);
            return;
        }
        profile = other;
    }
    setProfile(profile);
    showElement(static_cast<int>(*inspector::ProfileElementIndex(profile, name)));
    // The grids now name the element's rows: each takes the tag's value, or nothing.
    for (auto [grid, kind] :
         {std::pair{StringGrid1, Grid::Attributes}, std::pair{StringGrid2, Grid::Events}}) {
        std::vector<std::string> names;
        for (const inspector::GridValue& row : gridRows(grid))
            names.push_back(row.name);
        const std::vector<std::string> values = inspector::ValuesForRows(tag->bytes, *read, names);
        for (std::size_t row = 0; row < values.size(); ++row)
            if (std::string* stored = storedValue(kind, static_cast<int>(row)))
                *stored = values[row];
    }
    showingReadTag_ = true;
    ComboBox1Change();
    showingReadTag_ = false;
    target_ = TagTarget{doc, *tag};
    Button1->setText(QStringLiteral("Update"));
    // Update writes the start tag alone.
    CheckBox1->setEnabled(false);
    // The keyboard goes to the values, where Enter updates.
    StringGrid1->setFocus(Qt::ShortcutFocusReason);
}

void TInspektor::leaveUpdateMode() {
    if (!target_)
        return;
    target_.reset();
    Button1->setText(QStringLiteral("Insert >>"));
    CheckBox1->setEnabled(true);
}

void TInspektor::updateTag() {
    Document* doc = target_->document;
    if (doc && doc != workspace_.activeDocument()) {
        // Still there to go back to: the Update waits.
        Prompts::current().message(
            this, kEditTagCaption,
            QStringLiteral("The tag was read from another document: go back to it to update it."),
            QMessageBox::Information);
        return;
    }
    if (!doc || !StillInText(*doc->editor(), target_->tag)) {
        // Nothing can bring it back: the button writes new tags again.
        leaveUpdateMode();
        Prompts::current().message(
            this, kEditTagCaption,
            QStringLiteral("The tag is no longer where it was: the text has changed since "
                           "Edit Tag read it. Nothing was changed."),
            QMessageBox::Warning);
        return;
    }
    const std::string& before = target_->tag.bytes;
    const std::optional<inspector::StartTag> tag = inspector::ReadStartTag(before);
    if (!tag)
        return;
    std::vector<inspector::GridValue> rows = gridRows(StringGrid1);
    for (inspector::GridValue& event : gridRows(StringGrid2))
        rows.push_back(std::move(event));
    // A cell shows bytes that are no UTF-8 as replacement characters: one still showing what
    // it was given is untouched, and keeps the bytes it stood for.
    std::vector<std::string> names;
    for (const inspector::GridValue& row : rows)
        names.push_back(row.name);
    const std::vector<std::string> read = inspector::ValuesForRows(before, *tag, names);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].value == QString::fromStdString(read[i]).toStdString())
            rows[i].value = read[i];
    const std::string after = inspector::RewriteStartTag(before, *tag, rows);
    if (after == before)
        return;
    ReplaceTag(*doc->editor(), target_->tag, after);
    target_->tag.bytes = after;
}

} // namespace webtrel
