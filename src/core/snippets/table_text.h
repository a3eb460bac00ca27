#pragma once
#include <string>

namespace webtrel::snippets {

inline constexpr int kMaxTableCount = 100; // the spin edits' upper bound

// The table wizard's controls; the defaults are those of a fresh dialog.
struct TableValues {
    std::string name;          // Edit1, written into the name attribute as typed
    int columns = 1;           // CSpinEdit2
    int rows = 1;              // CSpinEdit1
    bool header = false;       // CheckBox1 "Nagłówek "
    bool footer = false;       // CheckBox3 "Stopka "
    bool border = false;       // CheckBox4 "Krawędź"
    bool caption = false;      // CheckBox2 "Podpis"
    bool numberedCells = true; // CheckBox5 "wstaw wart. domyślne"
};

// The table skeleton written by the wizard's Ok. Counts are held to 0..kMaxTableCount.
// Every cell of a row carries the row's number (from 0); rows are opened with a
// self-closing "<tr />" and the text ends with "</table>" without a line feed.
std::string tableText(const TableValues& values);

} // namespace webtrel::snippets
