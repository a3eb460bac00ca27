/*
 * Checks the snippet catalogue against tables written out here. commands() holds every Command,
 * and the toolbar, hidden HTML menu, script menu and PHP menu layouts list LayoutEntry values
 * pointing into it. Around those entries sit separators, row and column breaks, submenu bounds and
 * placeholders for controls owned elsewhere. Each layout is walked entry by entry against a
 * ToolRow or MenuRow table, and textToWrite and resolvedText are checked for the text a command
 * produces. Pointer equality with byHandler, byButton and byMenuItem shows that a button, its menu
 * items and a second menu reach one and the same Command.
 */
#include "core/document/maker_info.h"
#include "core/snippets/snippet_catalogue.h"

#include <gtest/gtest.h>

#include <charconv>
#include <numbers>
#include <set>

namespace webtrel::snippets {
namespace {

// One tool bar control. button "-" is a separator, "/" the start of the second row; a set
// `slot` marks a control owned by another part of the window. `text` is what the command
// writes with nothing selected.
struct ToolRow {
    std::string_view button;
    // Expected Command::hint. item and caption are the name and caption of the command's one menu
    // item; they stay empty for separators, breaks and slots.
    std::string_view hint = {};
    std::string_view item = {};
    std::string_view caption = {};
    // text is a std::string because the e-mail and map rows build it at run time from makerInfo().
    std::string text = {};
    // Expected Command::dialog. A dialog row writes nothing itself, so its text stays empty.
    Dialog dialog = Dialog::None;
    Placeholder slot = Placeholder::None;
};

// Row for a placeholder control. Only the control name and the slot are set, so no command fields
// are compared for it.
ToolRow slot(Placeholder which, std::string_view name) {
    return {name, {}, {}, {}, {}, Dialog::None, which};
}

// Returns the first command in commands() order that match accepts, or nullptr if none does.
// Callers compare the result with LayoutEntry::command, so equal pointers mean the same Command.
template <class Match> const Command* findCommand(Match match) {
    for (const Command& command : commands())
        if (match(command))
            return &command;
    return nullptr;
}

const Command* byHandler(std::string_view handler) {
    return findCommand([&](const Command& command) { return command.handler == handler; });
}

const Command* byButton(std::string_view button) {
    return findCommand([&](const Command& command) { return command.button == button; });
}

// Tests the name against every menu item of a command, so a command bound to two items is found
// under either name.
const Command* byMenuItem(std::string_view name) {
    return findCommand([&](const Command& command) {
        for (const MenuItem& item : command.menuItems)
            if (item.name == name)
                return true;
        return false;
    });
}

// makerInfo().homePage with one '/' added only when it does not already end in one, the form the
// map snippet must write.
std::string homePageWithSlash() {
    std::string home(makerInfo().homePage);
    return home.ends_with('/') ? home : home + '/';
}

// Every toolbar control in layout order: the first row, then "/", then the second row. The e-mail
// and map texts take makerInfo() values, so the expected text follows any change there.
std::vector<ToolRow> expectedToolbar() {
    const ToolRow sep{"-"};
    return {
        {"ToolButton18", "input text", "cvbn4", "Pole tekstowe",
         "<input type=\"text\" name=\" \" value=\" \" />"},
        {"ToolButton19", "input hidden", "cvbn5", "Pole ukryte",
         "<input type=\"hidden\" name=\" \" value=\" \" />"},
        {"ToolButton20", "input password", "cvbn6", "Pole password",
         "<input type=\"password\" name=\" \" value=\" \" />"},
        {"ToolButton21", "textarea ", "Duepoletekstowe1", "Duże pole tekstowe ",
         "<textarea name=\" \" rows=\"50\" cols=\"200\"></textarea>"},
        sep,
        {"ToolButton22", "input button", "Przycisk1", "Przycisk",
         "<input type=\"button\" name=\" \" value=\"ok\" />"},
        {"ToolButton23", "input submit", "Przyciskwylijformularz1", "Przycisk wyślij formularz",
         "<input type=\"submit\" name=\" \" value=\"wyślij formularz\" />"},
        {"ToolButton24", "input reset", "Przyciskskasujdane1", "Przycisk skasuj dane",
         "<input type=\"reset\" value=\"skasuj dane\" />"},
        {"ToolButton25", "input checkbox", "Polewielokrotnegowyboru1", "Pole wielokrotnego wyboru",
         "<input type=\"checkbox\" name=\" \" value=\" \" />"},
        {"ToolButton26", "input radio", "Polejednokrotnegowyboru1", "Pole jednokrotnego wyboru",
         "<input type=\"radio\" name=\" \" value=\" \" />"},
        {"ToolButton27", "select", "Polerozwijanalista1", "Pole rozwijana lista",
         "<select name=\" \" size=\" \">\n<option>Opcja1</option>\n<option>Opcja2</option>\n"
         "</select>\n"},
        sep,
        {"ToolButton28", "Table", "Tabela1", "Tabela", {}, Dialog::Table},
        {"ToolButton29", "td cell table ", "Komrkatabeli1", "Komórka tabeli", "<td> </td>"},
        {"ToolButton30", "tr row table", "Nowywiersztabeli1", "Nowy wiersz tabeli", "<tr> </tr>"},
        {"ToolButton31", "th column table", "Kolumnatabeli1", "Kolumna tabeli", "<th> </th>"},
        {"ToolButton77", "table head ", "Nagwektabeli1", "Nagłówek tabeli", "<thead> </thead>"},
        {"ToolButton35", "table foot", "Stopkatabeli1", "Stopka tabeli", "<tfoot> </tfoot>"},
        {"ToolButton32", "line", "Linia1", "Linia", "<hr size=\"1\" width=\"100%\">"},
        sep,
        {"ToolButton33", "e-Mail", "eMail1", "e-Mail",
         "<a href=\"mailto:" + std::string(makerInfo().email) + "\">napisz do nas</a>"},
        {"ToolButton34", "hyperlink", "Link1", "Hiperłącze", {}, Dialog::Hyperlink},
        {"ToolButton83", "bookmark", "Zakadka1", "Zakładka", "<a name=\"nazwa_zakładki\"></a>"},
        {"ToolButton37", "map", "Mapa1", "Mapa",
         "<map name=\" \">\n<area shape=\"rect\" coords=\"3,4,103,54\" href=\"" +
             homePageWithSlash() + "\" target=\"_blank\">\n</map>"},
        {"ToolButton36", "picture", "Obrazek1", "Obrazek", {}, Dialog::Picture},
        {"ToolButton43",
         "object animation",
         "Objektanimacja1",
         "Objekt animacja",
         {},
         Dialog::Animation},
        {"ToolButton50", "object sound", "Objektdwik1", "Objekt dźwięk", {}, Dialog::Sound},
        {"ToolButton67", "input file", "Poleplik1", "Pole plik",
         "<input type=\"file\" name=\" \" value=\" \" />"},
        sep,
        slot(Placeholder::CompressButton, "ToolButton80"),
        slot(Placeholder::ColourPicker, "ToolButton79"),
        slot(Placeholder::ColourPreview, "ToolButton69"),
        slot(Placeholder::ColourSwatch, "Shape1"),
        {"/"},
        {"ToolButton51", "font bold", "Tekstpogrubiony1", "Tekst pogrubiony", "<b> </b>"},
        {"ToolButton52", "font italic", "Tekstpochyy1", "Tekst pochyły", "<i> </i>"},
        {"ToolButton53", "font understrike", "Tekstpodkrelony1", "Tekst podkreślony", "<u> </u>"},
        {"ToolButton54", "font strike", "Tekstprzekrelony1", "Tekst przekreślony", "<s> </s>"},
        {"ToolButton55", "align left", "Wyrwnajdolewej1", "Wyrównaj do lewej",
         "<p align=\"left\"> </p>"},
        {"ToolButton56", "align center", "Wyrodkuj1", "Wyśrodkuj", "<p align=\"center\"> </p>"},
        {"ToolButton57", "align right", "Wyrwnajdoprawej1", "Wyrównaj do prawej",
         "<p align=\"right\"> </p>"},
        {"ToolButton58", "justify", "Wyjustuj1", "Wyjustuj", "<p align=\"justify\"> </p>"},
        {"ToolButton16", "list", "Wypunktowanie1", "Wypunktowanie",
         "<ul>\n<li>pierwszy element listy</li>\n<li>drugi element listy</li>\n</ul>"},
        {"ToolButton66", "list", "Numerowanie1", "Numerowanie",
         "<ol>\n<li>pierwszy element listy</li>\n<li>drugi element listy</li>\n</ol>"},
        {"ToolButton81", "long quotation", "Wcicietekstu1", "Wcięcie tekstu",
         "<blockquote> </blockquote>"},
        sep,
        {"ToolButton17", "superscripted text", "Indeksgrny1", "Indeks górny", "<sup> </sup>"},
        {"ToolButton40", "subscripted text", "Indeksdolny1", "Indeks dolny", "<sub> </sub>"},
        {"ToolButton45", "big font", "Duaczcionka1", "Duża czcionka", "<big> </big>"},
        {"ToolButton49", "small font", "Maaczcionka1", "Mała czcionka", "<small> </small>"},
        slot(Placeholder::HexField, "Edit2"),
        slot(Placeholder::RgbField, "Edit1"),
        slot(Placeholder::HeadingsList, "ComboBox1"),
        sep,
        {"ToolButton68", "comment", "Komentarz1", "Komentarz", "<!---->"},
        {"ToolButton78", "new line", "Przejciedonowejlini1", "Przejście do nowej lini", "<br />"},
        {"ToolButton70", "new line", "Nowyakapit1", "Nowy akapit", "<p> </p>"},
        {"ToolButton71", "space", "Twardaspacja1", "Twarda spacja", "&nbsp;"},
    };
}

TEST(SnippetCatalogue, ToolbarMatchesTheCatalogueRowByRow) {
    const auto expected = expectedToolbar();
    const auto layout = toolbarLayout();
    // Asserting the size first keeps the index loop from reading past either vector.
    ASSERT_EQ(layout.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ToolRow& want = expected[i];
        const LayoutEntry& got = layout[i];
        SCOPED_TRACE("entry " + std::to_string(i) + " " + std::string(want.button));
        // Separators and row breaks are compared by kind only.
        if (want.button == "-" || want.button == "/") {
            EXPECT_EQ(got.kind, want.button == "-" ? EntryKind::Separator : EntryKind::RowBreak);
            continue;
        }
        if (want.slot != Placeholder::None) {
            EXPECT_EQ(got.kind, EntryKind::Placeholder);
            EXPECT_EQ(got.placeholder, want.slot);
            EXPECT_EQ(got.name, want.button);
            // Of the placeholders, only the headings list carries a command: the Choose-mode
            // ComboBox1Change command checked in EncloseAndChooseModes.
            EXPECT_EQ(got.command != nullptr, want.slot == Placeholder::HeadingsList);
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below dereference got.command.
        ASSERT_EQ(got.kind, EntryKind::Command);
        ASSERT_NE(got.command, nullptr);
        const Command& command = *got.command;
        EXPECT_EQ(got.name, want.button);
        EXPECT_EQ(command.button, want.button);
        // Handlers are named after the control: "ToolButton18" has "ToolButton18Click".
        EXPECT_EQ(command.handler, std::string(want.button) + "Click");
        EXPECT_EQ(command.hint, want.hint);
        // Each toolbar command has exactly one menu item, in the hidden menu.
        ASSERT_EQ(command.menuItems.size(), 1u);
        EXPECT_EQ(command.menuItems[0].name, want.item);
        EXPECT_EQ(command.menuItems[0].caption, want.caption);
        EXPECT_EQ(command.dialog, want.dialog);
        // Dialog mode must hold exactly when a dialog is set, and Enclose mode only for the
        // comment button ToolButton68.
        EXPECT_EQ(command.mode == Mode::Dialog, want.dialog != Dialog::None);
        EXPECT_EQ(command.mode == Mode::Enclose, want.button == "ToolButton68");
        // With no selection, a snippet command writes its row text, while a dialog command gives
        // std::nullopt since its dialog does the writing.
        if (want.dialog == Dialog::None) {
            EXPECT_EQ(textToWrite(command), want.text);
        } else {
            EXPECT_EQ(textToWrite(command), std::nullopt);
        }
        // iconText must have a size from 1 to 4.
        EXPECT_GE(command.iconText.size(), 1u);
        EXPECT_LE(command.iconText.size(), 4u);
    }
}

// The hidden menu holds the tool bar's commands in tool bar order, with its own separators
// and a new column at "Tekst pogrubiony".
TEST(SnippetCatalogue, HiddenHtmlMenuFollowsTheToolbar) {
    // Captions after which the menu has a separator of its own. They must match exactly, including
    // the trailing space of "Duże pole tekstowe ".
    const std::set<std::string_view> separatorAfter{"Duże pole tekstowe ", "Pole rozwijana lista",
                                                    "Linia", "Wcięcie tekstu", "Mała czcionka"};
    std::vector<std::string> expected;
    for (const ToolRow& row : expectedToolbar()) {
        // Separators, row breaks and slots have no menu item and are skipped, so the toolbar's own
        // separators do not carry over.
        if (row.item.empty())
            continue;
        // The menu starts a new column at "Tekst pogrubiony", the first entry of the toolbar's
        // second row.
        if (row.caption == "Tekst pogrubiony")
            expected.push_back("||");
        expected.push_back(std::string(row.item) + " " + std::string(row.caption));
        if (separatorAfter.contains(row.caption))
            expected.push_back("-");
    }
    std::vector<std::string> got;
    // The layout is turned into the same "name caption", "-" and "||" strings. Any other kind
    // becomes a marker string, so it fails the comparison visibly.
    for (const LayoutEntry& entry : htmlMenuLayout()) {
        if (entry.kind == EntryKind::Separator)
            got.push_back("-");
        else if (entry.kind == EntryKind::ColumnBreak)
            got.push_back("||");
        else if (entry.kind == EntryKind::Command) {
            got.push_back(std::string(entry.name) + " " + std::string(entry.caption));
            // The layout's command must be the very Command that the item name leads to.
            EXPECT_EQ(byMenuItem(entry.name), entry.command);
        } else
            got.push_back("unexpected entry");
    }
    EXPECT_EQ(got, expected);
}

// One menu entry. name ">X" opens submenu X, "<" closes the current one. An empty handler
// means the item's own name followed by "Click".
struct MenuRow {
    std::string_view name;
    // For a submenu row, the submenu's caption.
    std::string_view caption = {};
    // Expected textToWrite with no selection.
    std::string_view text = {};
    std::string_view handler = {};
};

// The script menu tree in layout order. Submenus nest: ">Obiekty1" holds ARRAY1 through STRING1,
// and the two "<" rows after the STRING items close STRING1 and then Obiekty1.
const MenuRow kJavaScriptMenu[] = {
    {"script1", "<script>", "<script language=\"JavaScript\">\n\n</script>\n"},
    {"noscript1", "<noscript>", "<noscript>\n\n</noscript>"},
    {">Obiekty1", "Obiects"},
    {">ARRAY1", "ARRAY"},
    {"concat1", "concat", "concat"},
    {"join1", "join", "join"},
    {"pop1", "pop", "pop"},
    {"push1", "push", "push"},
    {"reverse1", "reverse", "reverse"},
    {"shift1", "shift", "shift"},
    {"splice1", "splice", "splice"},
    {"sort1", "sort", "sort"},
    {"<"},
    {">BOOLEAN1", "BOOLEAN"},
    {"Booleanfalse1", " Boolean(false)", "zmienna=new Boolean(false);"},
    {"Booleantrue1", " Boolean(true)", "zmienna=new Boolean(true);"},
    {"<"},
    {">DATE1", "DATE"},
    {"getDate1", "getDate", "getDate"},
    {"getDay1", "getDay", "getDay"},
    {"getHours1", "getHours", "getHours"},
    {"getMinutes1", "getMinutes", "getMinutes"},
    {"getMonth1", "getMonth", "getMonth"},
    {"getSeconds1", "getSeconds", "getSeconds"},
    {"getYear1", "getYear", "getYear"},
    {"setDate1", "setDate", "setDate"},
    {"setDay1", "setDay", "setDay"},
    {"setHours1", "setHours", "setHours"},
    {"setMinutes1", "setMinutes", "setMinutes"},
    {"setMonth1", "setMonth", "setMonth"},
    {"setSeconds1", "setSeconds", "setSeconds"},
    {"setYear1", "setYear", "setYear"},
    {"toGMString1", "toGMString", "toGMString"},
    {"getTime1", "getTime", "getTime"},
    {"setTime1", "setTime", "setTime"},
    {"<"},
    {">FUNCTION1", "FUNCTION"},
    {"Function2", "Function();", "funkcja=new Function(arg_1,...);"},
    {"<"},
    {">MATH1", "MATH"},
    {"absliczba1", "abs(liczba)", "abs(liczba)"},
    {"cosalfa1", "cos(alfa)", "cos(alfa)"},
    {"sinalfa1", "sin(alfa)", "sin(alfa)"},
    {"tanalfa1", "tan(alfa)", "tan(alfa)"},
    {"acosalfa1", "acos(alfa)", "acos(alfa)"},
    {"asinalfa1", "asin(alfa)", "asin(alfa)"},
    {"atanalfa1", "atan(alfa)", "atan(alfa)"},
    {"expx1", "exp(x)", "exp(x)"},
    {"logx1", "log(x)", "log(x)"},
    {"ceilx1", "ceil(x)", "ceil(x)"},
    {"floorx1", "floor(x)", "floor(x)"},
    {"maxxy1", "max(x,y)", "max(x,y)"},
    {"minxy1", "min(x,y)", "min(x,y)"},
    {"powxy1", "pow(x,y)", "pow(x,y)"},
    {"random1", "random()", "random()"},
    {"roundx1", "round(x)", "round(x)"},
    {"sqrtx1", "sqrt(x)", "sqrt(x)"},
    {"E1", "E", "2.718281828459045"},
    {"LN101", "LN10", "2.302585092994046"},
    {"LN21", "LN2", "0.693147180559945"},
    {"LOG10E1", "LOG10E", "0.4342944819032518"},
    {"LOG2E1", "LOG2E", "1.4426950408889634"},
    {"PI1", "PI", "3.141592653589793"},
    {"SQRT121", "SQRT1_2", "0.7071067811865476"},
    {"SQRT21", "SQRT2", "1.414213562373095"},
    {"<"},
    {">STRING1", "STRING"},
    {"anchor1", "anchor", "anchor(\"nazwa\");"},
    {"big1", "big", "big"},
    {"blink1", "blink", "blink"},
    {"bold1", "bold", "bold"},
    {"fixed1", "fixed", "fixed"},
    {"italics1", "italics", "italics"},
    {"small1", "small", "small"},
    {"strike1", "strike", "strike"},
    {"sub1", "sub", "sub"},
    {"sup1", "sup", "sup"},
    {"charAt1", "charAt", "charAt(pozycja);"},
    {"charCodeAt1", "charCodeAt", "charCodeAt(pozycja);"},
    {"indexOf1", "indexOf", "indexOf(łancuch1, łańcuch2);"},
    {"lastIndexOf1", "lastIndexOf", "lastIndexOf(łancuch1, łańcuch2);"},
    {"link2", "link", "link"},
    {"concat2", "concat", "concat(łańcuch2);"},
    {"split1", "split", "split(znak podziału, ilość);"},
    {"slice1", "slice", "slice(początek, koniec);"},
    {"substr1", "substr", "substr(początek, długość);"},
    {"toLowerCase1", "toLowerCase", "toLowerCase"},
    {"toUpperCase1", "toUpperCase", "toUpperCase"},
    {"<"},
    {"<"},
    {">Instrukcje1", "Instruction"},
    {"if1", "if()", "if()"},
    {"ifelse1", "if() else()", "if()\n\nelse"},
    {"ifelseif1", "if() else if()", "if()\n\nelse if()"},
    {"switch1", "switch()", "switch()\n{\ncase 0:\nbreak;\ncase 1:\nbreak;\ncase 2:\nbreak;\n}\n"},
    {"<"},
    {">Ptle1", "Loop"},
    {"for1", "for()", "for()\n{\n}\n"},
    {"while1", "while()", "while()\n{\n}\n"},
    {"dowhile1", "do while()", "do\n{\n}\nwhile();"},
    {"<"},
};

// Apart from php2 and the submenus, each item names a script row's handler, for example if2 uses
// if1Click, since it is bound to that row's Command.
const MenuRow kPhpMenu[] = {
    {"php2", "<php>", "<?\n\n?>"},
    {">Instrukcje2", "Instruction"},
    {"if2", "if()", "if()", "if1Click"},
    {"ifelse2", "if() else()", "if()\n\nelse", "ifelse1Click"},
    {"ifelseif2", "if() else if()", "if()\n\nelse if()", "ifelseif1Click"},
    {"switch2", "switch()", "switch()\n{\ncase 0:\nbreak;\ncase 1:\nbreak;\ncase 2:\nbreak;\n}\n",
     "switch1Click"},
    {"<"},
    {">Ptle2", "Loop"},
    {"for2", "for()", "for()\n{\n}\n", "for1Click"},
    {"while2", "while()", "while()\n{\n}\n", "while1Click"},
    {"dowhile2", "do while()", "do\n{\n}\nwhile();", "dowhile1Click"},
    {"<"},
};

// Submenu begins are compared by name without the leading '>' and by caption, and ends by kind
// only. Command rows are compared by name, caption, handler, mode and text.
void expectMenu(std::span<const LayoutEntry> layout, std::span<const MenuRow> expected) {
    ASSERT_EQ(layout.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const MenuRow& want = expected[i];
        const LayoutEntry& got = layout[i];
        SCOPED_TRACE("entry " + std::to_string(i) + " " + std::string(want.name));
        if (want.name == "<") {
            EXPECT_EQ(got.kind, EntryKind::SubmenuEnd);
        } else if (want.name.starts_with('>')) {
            EXPECT_EQ(got.kind, EntryKind::SubmenuBegin);
            EXPECT_EQ(got.name, want.name.substr(1));
            EXPECT_EQ(got.caption, want.caption);
        } else {
            ASSERT_EQ(got.kind, EntryKind::Command);
            ASSERT_NE(got.command, nullptr);
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.caption, want.caption);
            EXPECT_EQ(got.command->handler, want.handler.empty() ? std::string(want.name) + "Click"
                                                                 : std::string(want.handler));
            // Menu commands here are Replace snippets with no toolbar button and no icon.
            EXPECT_EQ(got.command->mode, Mode::Replace);
            EXPECT_TRUE(got.command->button.empty());
            EXPECT_TRUE(got.command->iconText.empty());
            EXPECT_EQ(textToWrite(*got.command), want.text);
            // The item-name lookup must give the same pointer, so a menu entry and its Command
            // cannot drift apart.
            EXPECT_EQ(byMenuItem(want.name), got.command);
        }
    }
}

TEST(SnippetCatalogue, JavaScriptAndPhpMenusMatchTheirTrees) {
    {
        SCOPED_TRACE("Java Script");
        expectMenu(javaScriptMenuLayout(), kJavaScriptMenu);
    }
    {
        SCOPED_TRACE("PHP");
        expectMenu(phpMenuLayout(), kPhpMenu);
    }
    // The PHP items are bound to the Java Script rows themselves, not to copies.
    const std::pair<const char*, const char*> shared[] = {
        {"if2", "if1"},          {"ifelse2", "ifelse1"}, {"ifelseif2", "ifelseif1"},
        {"switch2", "switch1"},  {"for2", "for1"},       {"while2", "while1"},
        {"dowhile2", "dowhile1"}};
    // Each PHP item leads to the Command of its script twin, which therefore holds both menu
    // items, exactly two.
    for (auto [php, js] : shared) {
        EXPECT_EQ(byMenuItem(php), byMenuItem(js)) << php;
        ASSERT_NE(byMenuItem(js), nullptr);
        EXPECT_EQ(byMenuItem(js)->menuItems.size(), 2u) << js;
    }
}

// The constants a script engine prints in full must be its shortest round-trip form; LN2
// and SQRT2 are the menu's own texts, one digit short of it.
TEST(SnippetCatalogue, MathConstantsAreWhatAScriptEnginePrints) {
    // std::to_chars with no format or precision writes the shortest text that reads back to the
    // same double, and 32 bytes holds any such text.
    const auto shortest = [](double value) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return std::string(buffer, end);
    };
    // Each menu item is paired with the library constant whose full shortest text it must write.
    // Halving sqrt2 is exact in binary, so it gives the double for SQRT1_2.
    const std::pair<const char*, double> full[] = {
        {"E1", std::numbers::e},           {"LN101", std::numbers::ln10},
        {"LOG10E1", std::numbers::log10e}, {"LOG2E1", std::numbers::log2e},
        {"PI1", std::numbers::pi},         {"SQRT121", std::numbers::sqrt2 / 2}};
    for (auto [item, value] : full) {
        ASSERT_NE(byMenuItem(item), nullptr) << item;
        EXPECT_EQ(textToWrite(*byMenuItem(item)), shortest(value)) << item;
    }
    // The shortest form of ln2 is "0.6931471805599453", 18 characters. Its first 17,
    // "0.693147180559945", are the menu text; sqrt2 gives "1.414213562373095" the same way.
    EXPECT_EQ(shortest(std::numbers::ln2).substr(0, 17), *textToWrite(*byMenuItem("LN21")));
    EXPECT_EQ(shortest(std::numbers::sqrt2).substr(0, 17), *textToWrite(*byMenuItem("SQRT21")));
}

TEST(SnippetCatalogue, EncloseAndChooseModes) {
    // The comment command keeps two texts and puts the selection between them byte for byte, CR LF
    // included; with no selection the two texts just meet.
    const Command* comment = byHandler("ToolButton68Click");
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->texts, (std::vector<std::string_view>{"<!--", "-->"}));
    EXPECT_EQ(textToWrite(*comment, ""), "<!---->");
    EXPECT_EQ(textToWrite(*comment, "first line\r\nsecond "), "<!--first line\r\nsecond -->");

    // The headings list is found both by handler and by button name. It is a Choose command with
    // no menu items and six fixed choices.
    const Command* headings = byHandler("ComboBox1Change");
    ASSERT_NE(headings, nullptr);
    EXPECT_EQ(byButton("ComboBox1"), headings);
    EXPECT_EQ(headings->mode, Mode::Choose);
    EXPECT_EQ(headings->hint, "size");
    EXPECT_TRUE(headings->menuItems.empty());
    EXPECT_EQ(kHeadingChoices,
              (std::array<std::string_view, 6>{"h1", "h2", "h3", "h4", "h5", "h6"}));
    const char* const written[] = {"<h1> </h1>", "<h2> </h2>", "<h3> </h3>",
                                   "<h4> </h4>", "<h5> </h5>", "<h6> </h6>"};
    // The choice index alone picks the heading; the selection "selected" does not appear in the
    // written text.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(textToWrite(*headings, "selected", i), written[i]);
    // An index outside 0 to 5 gives std::nullopt rather than a text.
    EXPECT_EQ(textToWrite(*headings, "", -1), std::nullopt);
    EXPECT_EQ(textToWrite(*headings, "", 6), std::nullopt);

    // Replace mode overwrites the selection instead of enclosing it.
    EXPECT_EQ(textToWrite(*byButton("ToolButton51"), "abc"), "<b> </b>");
}

TEST(SnippetCatalogue, NamesAreUniqueAndEveryRowIsReachable) {
    // Handlers, non-empty button names and menu item names must each be unique across all
    // commands, since the lookups return only the first match.
    std::set<std::string_view> handlers, buttons, items;
    for (const Command& command : commands()) {
        EXPECT_TRUE(handlers.insert(command.handler).second) << command.handler;
        if (!command.button.empty()) {
            EXPECT_TRUE(buttons.insert(command.button).second) << command.button;
        }
        for (const MenuItem& item : command.menuItems)
            EXPECT_TRUE(items.insert(item.name).second) << item.name;
    }
    // The command pointers of all four layouts together must cover every command, so none lacks a
    // button or a menu entry; the total is fixed at 129.
    std::set<const Command*> reachable;
    for (auto layout : {toolbarLayout(), htmlMenuLayout(), javaScriptMenuLayout(), phpMenuLayout()})
        for (const LayoutEntry& entry : layout)
            if (entry.command)
                reachable.insert(entry.command);
    EXPECT_EQ(reachable.size(), commands().size());
    EXPECT_EQ(commands().size(), 129u);

    // ToolButton80 is only the CompressButton placeholder, with no Command behind it.
    EXPECT_EQ(byHandler("ToolButton80Click"), nullptr); // the compressor is not a snippet
    EXPECT_EQ(byButton("ToolButton80"), nullptr);
}

// The maker's addresses come from one place; the stored texts hold none of them.
TEST(SnippetCatalogue, MakerAddressesAreFilledInFromSettings) {
    // Stored texts must hold neither the maker's e-mail nor the home page label, and resolving
    // each text must leave no "{{" marker.
    for (const Command& command : commands()) {
        for (std::string_view raw : command.texts) {
            EXPECT_EQ(raw.find(makerInfo().email), std::string_view::npos) << command.handler;
            EXPECT_EQ(raw.find(makerInfo().homePageLabel), std::string_view::npos)
                << command.handler;
        }
        for (std::size_t i = 0; i < command.texts.size(); ++i)
            EXPECT_EQ(resolvedText(command, i).find("{{"), std::string::npos) << command.handler;
    }
    // resolvedText called with the command alone, checked on the map snippet.
    const std::string map = resolvedText(*byButton("ToolButton37"));
    EXPECT_NE(map.find("href=\"" + homePageWithSlash() + "\" "), std::string::npos);
    // The href must end in one slash: homePageWithSlash() adds it only when missing, and no "//"
    // may come before a closing quote.
    EXPECT_EQ(map.find("//\""), std::string::npos);
}

} // namespace
} // namespace webtrel::snippets
