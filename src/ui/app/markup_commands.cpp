#include "ui/app/markup_commands.h"

#include "core/inspector/element_profile.h"
#include "ui/commands/command_registry.h"
#include "ui/document/document.h"
#include "ui/editor/tag_completion.h"
#include "ui/editor/tag_partner.h"
#include "ui/inspector/inspector_window.h"
#include "ui/widgets/program_settings.h"

#include <QAction>

namespace webtrel {
namespace {

constexpr char kCompletionKey[] = "completion";

// The HTML 4 grids' words for "write your own" in a list of values; no value to offer.
bool IsPlaceholder(std::string_view value) {
    return value == "ID" || value == "MIME" || value == "Nazwa";
}

// The names of the profile the inspector shows, read when a list is about to open.
markup::Vocabulary CurrentVocabulary() {
    using namespace inspector;
    const Profile profile = ChosenProfile();
    return {[profile] { return ProfileElements(profile); },
            [profile](std::string_view element) { return ProfileAttributes(profile, element); },
            [profile](std::string_view element, std::string_view attribute) {
                std::vector<std::string_view> values = ProfileValues(profile, element, attribute);
                std::erase_if(values, IsPlaceholder);
                return values;
            }};
}

} // namespace

void InstallMarkupCommands(CommandRegistry& commands) {
    commands.add(QStringLiteral("GoToMatchingTagClick"), QStringLiteral("Go to Matching Tag"), {},
                 {}, QKeySequence(QStringLiteral("Ctrl+M")), [](Document* doc) {
                     if (doc)
                         GoToMatchingTag(*doc->editor());
                 });
    TagCompletion::setEnabled(ProgramFlag(kCompletionKey, true));
    TagCompletion::setVocabulary(&CurrentVocabulary);
    QAction* completion =
        commands.add(QStringLiteral("TagCompletionClick"),
                     QStringLiteral("Complete Tags While Typing"), {}, {}, {}, [](Document*) {
                         TagCompletion::setEnabled(!TagCompletion::enabled());
                         SetProgramFlag(kCompletionKey, TagCompletion::enabled());
                     });
    completion->setCheckable(true);
    completion->setChecked(TagCompletion::enabled());
    // Triggering toggles the mark; it shows the setting, whatever that is.
    QObject::connect(completion, &QAction::triggered, completion,
                     [completion] { completion->setChecked(TagCompletion::enabled()); });
}

} // namespace webtrel
