#include "ui/app/markup_commands.h"

#include "ui/commands/command_registry.h"
#include "ui/document/document.h"
#include "ui/editor/tag_completion.h"
#include "ui/editor/tag_partner.h"
#include "ui/widgets/program_settings.h"

#include <QAction>

namespace webtrel {
namespace {

constexpr char kCompletionKey[] = "completion";

// Until the element profiles are in: a few names to try the lists with.
markup::Vocabulary CurrentVocabulary() {
    return {[] { return std::vector<std::string_view>{"a", "div", "img", "input", "p", "span"}; },
            [](std::string_view element) {
                std::vector<std::string_view> names{"class", "id", "style", "title"};
                if (element == "a")
                    names.insert(names.end(), {"href", "target"});
                if (element == "img")
                    names.insert(names.end(), {"alt", "src"});
                if (element == "input")
                    names.insert(names.end(), {"name", "type", "value"});
                return names;
            },
            [](std::string_view, std::string_view attribute) {
                if (attribute == "target")
                    return std::vector<std::string_view>{"_blank", "_parent", "_self", "_top"};
                if (attribute == "type")
                    return std::vector<std::string_view>{"button", "checkbox", "text"};
                return std::vector<std::string_view>{};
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
