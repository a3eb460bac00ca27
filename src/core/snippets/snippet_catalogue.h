#pragma once
// Every fixed-text command of the second tool bar, the hidden "HTML" menu and the
// "Java Script" and "PHP" menus, held as data so that the window builds its tool bar and
// menus from it and one slot serves all of them.
//
// Representation:
// - `Command` is one row per handler. A handler bound to several menu items (the PHP
//   instruction and loop items reuse the Java Script handlers) is one row listing all its
//   items, so both write the same text by construction.
// - Each bar or menu is a flat sequence of `LayoutEntry`, read in order:
//     Command      a button or menu item (`name`, menu `caption`) running `command`
//     Separator    a separator
//     RowBreak     tool bar only: the second row starts here
//     ColumnBreak  menu only: a new menu column starts at the next item
//     Placeholder  tool bar only: a control owned by another part of the window (compressor,
//                  colour tools, headings list); `placeholder` says which, `name` is its
//                  object name. The headings list entry also points at its `command`.
//     SubmenuBegin a submenu `name` / `caption`; entries up to the matching SubmenuEnd
//                  belong to it (submenus nest)
// - Texts are UTF-8 with "\n" line feeds. The maker's addresses appear in them only as
//   placeholders; `resolvedText` fills them in from `makerInfo()`.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace webtrel::snippets {

enum class Mode {
    Replace, // the text replaces the selection
    Enclose, // texts[0] + selection + texts[1] replaces the selection
    Choose,  // texts[i] for the chosen list entry i replaces the selection
    Dialog,  // opens a window and writes nothing itself
};

enum class Dialog { None, Table, Hyperlink, Picture, Animation, Sound };

struct MenuItem {
    std::string_view name;
    std::string_view caption;
};

struct Command {
    std::string_view handler;  // e.g. "ToolButton18Click"
    std::string_view button;   // tool bar control's object name; empty for menu-only commands
    std::string_view hint;     // tool bar hint; empty for menu-only commands
    std::string_view iconText; // what the drawn button icon says; empty for menu-only commands
    Mode mode = Mode::Replace;
    Dialog dialog = Dialog::None;
    std::vector<MenuItem> menuItems;     // every menu item bound to the handler, in menu order
    std::vector<std::string_view> texts; // raw, placeholders unresolved; none for Dialog
};

enum class EntryKind {
    Command,
    Separator,
    RowBreak,
    ColumnBreak,
    Placeholder,
    SubmenuBegin,
    SubmenuEnd
};

enum class Placeholder {
    None,
    CompressButton, // "ToolButton80"
    ColourPicker,   // "ToolButton79"
    ColourPreview,  // "ToolButton69"
    ColourSwatch,   // "Shape1"
    HexField,       // label "Label1" with "Edit2"
    RgbField,       // label "Label2" with "Edit1"
    HeadingsList,   // "ComboBox1"
};

struct LayoutEntry {
    EntryKind kind = EntryKind::Separator;
    std::string_view name = {};
    std::string_view caption = {};
    const Command* command = nullptr;
    Placeholder placeholder = Placeholder::None;
};

// Entries of the headings list, in the order of its texts.
inline constexpr std::array<std::string_view, 6> kHeadingChoices{"h1", "h2", "h3",
                                                                 "h4", "h5", "h6"};

// All rows: the tool bar's in tool bar order, then the Java Script menu's, then the PHP
// menu's own.
std::span<const Command> commands();

std::span<const LayoutEntry> toolbarLayout();
std::span<const LayoutEntry> htmlMenuLayout();
std::span<const LayoutEntry> javaScriptMenuLayout();
std::span<const LayoutEntry> phpMenuLayout();

// The command's text `index` with the maker's addresses filled in; empty past the last.
std::string resolvedText(const Command& command, std::size_t index = 0);

// What the command writes over `selection`; `chosen` is the headings list index (-1 when no
// entry is chosen). nullopt when the command writes nothing: a dialog command, or a
// headings index out of range.
std::optional<std::string> textToWrite(const Command& command, std::string_view selection = {},
                                       int chosen = -1);

} // namespace webtrel::snippets
