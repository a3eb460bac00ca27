#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace webtrel::snippets {

// Page templates 1 to 5 (empty page; header and footer; with a left column; with a
// right column; with both columns). Button N of the dialog belongs to template N.
inline constexpr int kTemplateCount = 5;

// The lines of template n, trailing blanks included; empty for any other n.
const std::vector<std::string>& templateLines(int n);

// Template n as the editor's whole text: lines joined by CR LF, no final break.
std::string templateEditorText(int n);

inline constexpr std::string_view kTemplateDialogCaption = "New file from templates";
inline constexpr std::string_view kCreateDocumentCaption = "Create document"; // Button1
inline constexpr std::string_view kCancelCaption = "Cancel";                  // Button2

// One picture button of the template panel. All twelve form one exclusive group:
// pushing one releases the others, and a pushed one cannot be released by a click.
struct TemplateButton {
    std::string_view name; // object name, SpeedButton1 .. SpeedButton12
    int left = 0;          // place inside the panel
    int top = 0;
    std::string_view hint; // empty: no hint
    bool enabled = false;
    int templateNumber = 0;       // 1..5; 0 for a button that has none
    bool launchesGallery = false; // SpeedButton12
};

// The twelve buttons in panel order (rows of four, left to right).
std::span<const TemplateButton> templateButtons();

// The template chosen by "Create document": the first of buttons 1 to 10 that is down.
// down[i] is the state of SpeedButton(i + 1); no value when none of them is down.
std::optional<int> chosenTemplate(std::span<const bool> down);

// Path of a new document made from a template: start-up folder + "/temp.html".
std::string newDocumentPath(std::string_view startupFolder);

// The gallery program: start-up folder + "/Galvex/Galvex" (".exe" on Windows).
std::string galleryProgramPath(std::string_view startupFolder);

} // namespace webtrel::snippets
