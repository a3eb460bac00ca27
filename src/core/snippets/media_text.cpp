/*
 * Turns files picked in a media dialog into HTML elements and supplies each media kind's dialog
 * settings. mediaTexts passes each file with the document path through MakeLinkPath and wraps the
 * result with mediaText. mediaCommand returns the filters, default extension and multi-select flag
 * for a kind.
 */
#include "core/snippets/media_text.h"

#include "core/snippets/link_path.h"

namespace webtrel::snippets {

namespace {

// The first entry combines every pattern of the rows below it, and the dialog opens with that
// entry chosen.
constexpr FileFilter kPictureFilters[] = {
    {"Pliki graficzne", "*.jpg;*.jpeg;*.gif;*.png;*.bmp;*.ico;*.emf;*.wmf"},
    {"Bitmaps (*.bmp)", "*.bmp"},
    {"Icons (*.ico)", "*.ico"},
    {"Enhanced Metafiles (*.emf)", "*.emf"},
    {"Metafiles (*.wmf)", "*.wmf"},
    {"jpg", "*.jpg"},
    {"jpeg", "*.jpeg"},
    {"png", "*.png"},
    {"gif", "*.gif"},
};

constexpr FileFilter kAnimationFilters[] = {
    {"animacja avi", "*.avi"},
    {"animacja flash", "*.swf"},
};

constexpr FileFilter kSoundFilters[] = {
    {"pliki dźwiękowe", "*.wav;*.mid;*.mp3"},
    {"wav", "*.wav"},
    {"midi", "*.mid"},
    {"mp3", "*.mp3"},
};

// Rows must stay in MediaKind's order because mediaCommand indexes this array by the enum's value.
// Only pictures allow several files at once and have no default extension.
constexpr MediaCommand kCommands[] = {
    {MediaKind::Picture, kPictureFilters, "", true},
    {MediaKind::Animation, kAnimationFilters, "avi", false},
    {MediaKind::Sound, kSoundFilters, "wav", false},
};

} // namespace

// The link is copied between the quotes unchanged. For example, Sound with "a.wav" gives <embed
// src="a.wav" loop="1" hidden="true" />.
std::string mediaText(MediaKind kind, std::string_view link) {
    std::string text;
    switch (kind) {
    case MediaKind::Picture:
        text = "<img src=\"";
        text += link;
        text += "\">";
        break;
    case MediaKind::Animation:
        text = "<img dynsrc=\"";
        text += link;
        text += "\" loop=\"10\">";
        break;
    case MediaKind::Sound:
        text = "<embed src=\"";
        text += link;
        text += "\" loop=\"1\" hidden=\"true\" />";
        break;
    }
    return text;
}

std::vector<std::string> mediaTexts(MediaKind kind, std::string_view documentPath,
                                    std::span<const std::string> files) {
    std::vector<std::string> texts;
    // The output keeps the order of files one for one, and an empty span gives an empty vector.
    texts.reserve(files.size());
    for (const std::string& file : files)
        texts.push_back(mediaText(kind, MakeLinkPath(documentPath, file)));
    return texts;
}

const MediaCommand& mediaCommand(MediaKind kind) {
    // The enum value is the row index, so this is correct only while kCommands lists the kinds in
    // declaration order.
    return kCommands[static_cast<int>(kind)];
}

} // namespace webtrel::snippets
