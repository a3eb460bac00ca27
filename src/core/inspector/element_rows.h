#pragma once
// Helpers for the element constructors: the lists many elements share and row setters
// that stop at the grid's end instead of writing past it.
#include "core/inspector/element_base.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace webtrel::inspector::rows {

inline constexpr std::array<std::string_view, 6> kCommonAttributes = {
    "id=ID|", "class=", "lang=pl|", "dir=ltr|rtl|", "title=", "style="};

inline constexpr std::array<std::string_view, 10> kMouseKeyEvents = {
    "onclick",     "ondblclick", "onmousedown", "onmouseup", "onmouseover",
    "onmousemove", "onmouseout", "onkeypress",  "onkeydown", "onkeyup"};

template <std::size_t N, class Texts>
void SetRows(std::array<std::string, N>& table, std::size_t first, const Texts& texts) {
    for (std::string_view text : texts)
        table.at(first++) = text;
}

template <std::size_t N>
void SetRows(std::array<std::string, N>& table, std::size_t first,
             std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts)
        table.at(first++) = text;
}

// Empties rows [first, end): rows inherited from the base that this element lacks.
template <std::size_t N>
void ClearRows(std::array<std::string, N>& table, std::size_t first, std::size_t end) {
    for (std::size_t r = first; r < end; ++r)
        table.at(r).clear();
}

} // namespace webtrel::inspector::rows
