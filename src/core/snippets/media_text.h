#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace webtrel::snippets {

enum class MediaKind { Picture, Animation, Sound };

// One element referring to link: <img src>, <img dynsrc loop="10"> or a hidden
// <embed loop="1" />. No line feed follows it.
std::string mediaText(MediaKind kind, std::string_view link);

// One element per chosen file, in the dialog's order, each linked from documentPath.
// Inserted one after another they stand side by side with nothing between them.
std::vector<std::string> mediaTexts(MediaKind kind, std::string_view documentPath,
                                    std::span<const std::string> files);

struct FileFilter {
    std::string_view description;
    std::string_view patterns; // separated by ';'
};

// A media command's file dialog; its button and menu item are rows of the snippet
// catalogue. The dialog opens with its first filter chosen.
struct MediaCommand {
    MediaKind kind;
    std::span<const FileFilter> filters;
    std::string_view defaultExtension; // empty: none
    bool multipleFiles;
};

const MediaCommand& mediaCommand(MediaKind kind);

} // namespace webtrel::snippets
