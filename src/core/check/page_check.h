#pragma once
// Checking a page and tidying it with HTML Tidy (libtidy). Both take the editor's UTF-8 text:
// Tidy has no Windows-1250 reader, and read as UTF-8 a legacy document's letters are one
// character each, so Tidy's line and column numbers are the editor's lines and characters
// whatever the document's disk form.
#include "core/transform/file_codec.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace webtrel::check {

enum class Kind { Error, Warning, Access };

struct Row {
    Kind kind = Kind::Error;
    // From 1; 0 when the message is about the whole page. The column counts characters, a
    // tab as one.
    int line = 0;
    int column = 0;
    std::string message; // Tidy's own words, without its "line x column y - Error: "
    bool operator==(const Row&) const = default;
};

struct Result {
    std::vector<Row> rows;
    // What the page was checked as: "HTML5", or the public identifier's name from the
    // DOCTYPE ("HTML 4.01 Transitional", "XHTML 1.0 Strict").
    std::string checkedAs;
    // Tidy could not make a document of the text at all; rows then holds one row saying so.
    bool unreadable = false;
};

const char* KindName(Kind kind);

Result CheckPage(std::string_view utf8);

struct Tidied {
    // The repaired page; empty when Tidy would not write one (see `before`).
    std::optional<std::string> text;
    // The messages about the page as it was: with an error among them Tidy writes nothing,
    // as a page it cannot repair would lose content.
    Result before;
};

// Tidy's repaired form of a page: indented by 2 blanks where that cannot change how it
// shows, no line wrapping, no generator mark, characters and entities as written, every line
// break `lineBreak`, the DOCTYPE kept as written (none when there was none).
Tidied TidyPage(std::string_view utf8, LineBreak lineBreak);

// The number of lines of a text as the editor counts them (CR, LF and CR LF each end one).
size_t LineCount(std::string_view text);

} // namespace webtrel::check
