/*
 * Builds, once, the table of fixed-text commands and the layouts of the tool bar and three menus,
 * then answers what text a command writes. A Builder appends Command rows and records each bar or
 * menu as drafts holding row indexes. buildCatalogue runs the tool bar, Java Script and PHP steps
 * in that order and derives the HTML menu from the tool bar drafts. Only then does it turn drafts
 * into entries with pointers to rows. The result lives in a function-local static that the
 * accessors expose as spans, and resolvedText fills the maker's addresses into a row's text on
 * each call.
 */
#include "core/snippets/snippet_catalogue.h"

#include "core/document/maker_info.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace webtrel::snippets {

namespace {

// Both tokens are replaced by resolvedText on every call, so a text holding one always gets the
// current maker data. The e-mail token appears in the e-mail button's text and the home-page token
// in the image map's.
constexpr std::string_view kEmailToken = "{{makerEmail}}";
constexpr std::string_view kHomePageToken = "{{makerHomePage/}}";

// Owns everything the layouts point into: entries hold pointers into commands, and
// Command::handler holds views into handlerNames. Neither may change once finish has run.
struct Catalogue {
    std::vector<Command> commands;
    std::vector<LayoutEntry> toolbar, html, javaScript, php;
    // A deque keeps each stored string in place while more are appended, so handler views taken
    // earlier stay valid during building. A vector could relocate them.
    std::deque<std::string> handlerNames; // storage behind Command::handler
};

// Rows are collected first and layouts refer to them by index, because the row vector may
// still move while it grows; pointers are taken once everything is in place.
class Builder {
public:
    // A layout entry still without its command pointer, plus the index of its row in
    // Catalogue::commands, or kNone for entries that run nothing.
    struct Draft {
        LayoutEntry entry;
        std::size_t command;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    explicit Builder(Catalogue& target) : target_(target) {}

    // Tool bar (and through it the hidden "HTML" menu).
    void button(std::string_view name, std::string_view hint, std::string_view icon, MenuItem item,
                std::string_view text) {
        // A plain button writes one fixed text. Its handler is the name plus "Click", e.g.
        // "ToolButton18Click", and its single menu item is what the HTML menu later shows for it.
        toolbarCommand(addCommand({handlerOf(name, "Click"),
                                   name,
                                   hint,
                                   icon,
                                   Mode::Replace,
                                   Dialog::None,
                                   {item},
                                   {text}}));
    }
    void dialogButton(std::string_view name, std::string_view hint, std::string_view icon,
                      MenuItem item, Dialog dialog) {
        // Dialog rows get no texts; textToWrite returns nullopt for Mode::Dialog, and the dialog
        // field tells which window the command stands for.
        toolbarCommand(addCommand(
            {handlerOf(name, "Click"), name, hint, icon, Mode::Dialog, dialog, {item}, {}}));
    }
    void encloseButton(std::string_view name, std::string_view hint, std::string_view icon,
                       MenuItem item, std::string_view opening, std::string_view closing) {
        // Opening and closing become texts 0 and 1, and textToWrite puts the selection between
        // them.
        toolbarCommand(addCommand({handlerOf(name, "Click"),
                                   name,
                                   hint,
                                   icon,
                                   Mode::Enclose,
                                   Dialog::None,
                                   {item},
                                   {opening, closing}}));
    }
    void headingsList(std::string_view name, std::string_view hint,
                      std::vector<std::string_view> texts) {
        // The headings list is a Choose row with handler name plus "Change", no icon and no menu
        // item. Its texts follow kHeadingChoices order, so entry 0 writes "<h1> </h1>".
        const auto index = addCommand({handlerOf(name, "Change"),
                                       name,
                                       hint,
                                       {},
                                       Mode::Choose,
                                       Dialog::None,
                                       {},
                                       std::move(texts)});
        // It enters the tool bar as a Placeholder that still carries the row index, so finish
        // gives it a command pointer. The HTML menu skips placeholders, so this row never appears
        // there.
        toolbar_.push_back(
            {{EntryKind::Placeholder, name, {}, nullptr, Placeholder::HeadingsList}, index});
    }
    // Separators and row breaks run nothing, so they get kNone and finish leaves their command
    // pointer null.
    void separator() { toolbar_.push_back({{EntryKind::Separator}, kNone}); }
    void rowBreak() { toolbar_.push_back({{EntryKind::RowBreak}, kNone}); }
    void placeholder(Placeholder which, std::string_view name) {
        toolbar_.push_back({{EntryKind::Placeholder, name, {}, nullptr, which}, kNone});
    }

    // Menus.
    void startMenu(std::vector<Draft>& menu) { menu_ = &menu; }
    void submenu(std::string_view name, std::string_view caption) {
        // SubmenuBegin and SubmenuEnd are only markers. The caller must pair them, since nothing
        // here checks the nesting.
        menu_->push_back({{EntryKind::SubmenuBegin, name, caption}, kNone});
    }
    void endSubmenu() { menu_->push_back({{EntryKind::SubmenuEnd}, kNone}); }
    void item(std::string_view name, std::string_view caption, std::string_view text) {
        // A menu-only row: button, hint and icon stay empty, and the item's name and caption form
        // its only MenuItem. Handlers are derived from item names, so sharedItem can tell rows
        // apart only while item names differ.
        const auto index = addCommand({handlerOf(name, "Click"),
                                       {},
                                       {},
                                       {},
                                       Mode::Replace,
                                       Dialog::None,
                                       {{name, caption}},
                                       {text}});
        menu_->push_back({{EntryKind::Command, name, caption}, index});
    }
    // An item bound to the handler of an item already added.
    void sharedItem(std::string_view name, std::string_view caption, std::string_view handler) {
        auto& all = target_.commands;
        // A linear search by handler string that takes the first match. The handler must already
        // exist, so the menu that creates it has to be built before the one that shares it.
        const auto found = std::find_if(all.begin(), all.end(),
                                        [&](const Command& c) { return c.handler == handler; });
        if (found == all.end())
            throw std::logic_error("snippet menu item bound to an unknown handler");
        // The item joins the existing row instead of creating a new one, so both menu items run
        // one handler and write the same text. The row's first MenuItem stays the original one.
        found->menuItems.push_back({name, caption});
        menu_->push_back(
            {{EntryKind::Command, name, caption}, static_cast<std::size_t>(found - all.begin())});
    }

    // The hidden "HTML" menu mirrors the tool bar: the same commands in the same order, the
    // second row as a new column, the separator that closes the first row dropped.
    std::vector<Draft> htmlMenuFromToolbar() const {
        std::vector<Draft> menu;
        for (std::size_t i = 0; i < toolbar_.size(); ++i) {
            const Draft& draft = toolbar_[i];
            if (draft.entry.kind == EntryKind::Command) {
                // button, dialogButton and encloseButton each give their row exactly one menu item
                // at creation, so front() is the tool bar's own item even if more are appended
                // later. Placeholders have no branch here and produce nothing.
                const MenuItem& item = target_.commands[draft.command].menuItems.front();
                menu.push_back({{EntryKind::Command, item.name, item.caption}, draft.command});
            } else if (draft.entry.kind == EntryKind::RowBreak) {
                // The tool bar's second row becomes a new menu column starting at its first
                // command.
                menu.push_back({{EntryKind::ColumnBreak}, kNone});
            } else if (draft.entry.kind == EntryKind::Separator) {
                // Looks past placeholders, which have no menu form, to the next real entry. The
                // separator is kept only when that entry exists and is not a row break. In
                // addToolbar the separator before the four colour placeholders meets the row break
                // and is dropped, while the one before the comment button is kept.
                auto next = i + 1;
                while (next < toolbar_.size() &&
                       toolbar_[next].entry.kind == EntryKind::Placeholder)
                    ++next;
                if (next < toolbar_.size() && toolbar_[next].entry.kind != EntryKind::RowBreak)
                    menu.push_back({{EntryKind::Separator}, kNone});
            }
        }
        return menu;
    }

    const std::vector<Draft>& toolbarDrafts() const { return toolbar_; }

    // Must run only after every row is added, because the pointers it takes into commands would
    // dangle if the vector grew again. It copies each entry and fills command from the draft's
    // index.
    std::vector<LayoutEntry> finish(const std::vector<Draft>& drafts) const {
        std::vector<LayoutEntry> out;
        for (const Draft& draft : drafts) {
            out.push_back(draft.entry);
            if (draft.command != kNone)
                out.back().command = &target_.commands[draft.command];
        }
        return out;
    }

private:
    // Returns an index rather than a pointer, since later push_backs may move the rows.
    std::size_t addCommand(Command command) {
        target_.commands.push_back(std::move(command));
        return target_.commands.size() - 1;
    }
    std::string_view handlerOf(std::string_view name, std::string_view event) {
        // Stores name plus event in handlerNames and returns a view of the stored copy;
        // "ComboBox1" with "Change" gives "ComboBox1Change".
        return target_.handlerNames.emplace_back(std::string(name) + std::string(event));
    }
    void toolbarCommand(std::size_t index) {
        // A tool bar command entry is named after its button and has no caption.
        toolbar_.push_back(
            {{EntryKind::Command, target_.commands[index].button, {}, nullptr}, index});
    }

    Catalogue& target_;
    std::vector<Draft> toolbar_;
    // Set by startMenu. submenu, endSubmenu, item and sharedItem append to whichever vector was
    // given last and need it set first.
    std::vector<Draft>* menu_ = nullptr;
};

// The calls run in tool bar order, and that order becomes both the row order in commands() and the
// HTML menu's item order. Texts holding the maker tokens are stored raw and filled in only by
// resolvedText.
void addToolbar(Builder& b) {
    b.button("ToolButton18", "input text", "txt", {"cvbn4", "Pole tekstowe"},
             "<input type=\"text\" name=\" \" value=\" \" />");
    b.button("ToolButton19", "input hidden", "hid", {"cvbn5", "Pole ukryte"},
             "<input type=\"hidden\" name=\" \" value=\" \" />");
    b.button("ToolButton20", "input password", "pwd", {"cvbn6", "Pole password"},
             "<input type=\"password\" name=\" \" value=\" \" />");
    b.button("ToolButton21", "textarea ", "area", {"Duepoletekstowe1", "Duże pole tekstowe "},
             "<textarea name=\" \" rows=\"50\" cols=\"200\"></textarea>");
    b.separator();
    b.button("ToolButton22", "input button", "btn", {"Przycisk1", "Przycisk"},
             "<input type=\"button\" name=\" \" value=\"ok\" />");
    b.button("ToolButton23", "input submit", "sbmt",
             {"Przyciskwylijformularz1", "Przycisk wyślij formularz"},
             "<input type=\"submit\" name=\" \" value=\"wyślij formularz\" />");
    b.button("ToolButton24", "input reset", "rst", {"Przyciskskasujdane1", "Przycisk skasuj dane"},
             "<input type=\"reset\" value=\"skasuj dane\" />");
    b.button("ToolButton25", "input checkbox", "[x]",
             {"Polewielokrotnegowyboru1", "Pole wielokrotnego wyboru"},
             "<input type=\"checkbox\" name=\" \" value=\" \" />");
    b.button("ToolButton26", "input radio", "(o)",
             {"Polejednokrotnegowyboru1", "Pole jednokrotnego wyboru"},
             "<input type=\"radio\" name=\" \" value=\" \" />");
    b.button("ToolButton27", "select", "sel", {"Polerozwijanalista1", "Pole rozwijana lista"},
             "<select name=\" \" size=\" \">\n<option>Opcja1</option>\n<option>Opcja2</option>\n"
             "</select>\n");
    b.separator();
    b.dialogButton("ToolButton28", "Table", "tbl", {"Tabela1", "Tabela"}, Dialog::Table);
    b.button("ToolButton29", "td cell table ", "td", {"Komrkatabeli1", "Komórka tabeli"},
             "<td> </td>");
    b.button("ToolButton30", "tr row table", "tr", {"Nowywiersztabeli1", "Nowy wiersz tabeli"},
             "<tr> </tr>");
    b.button("ToolButton31", "th column table", "th", {"Kolumnatabeli1", "Kolumna tabeli"},
             "<th> </th>");
    b.button("ToolButton77", "table head ", "thd", {"Nagwektabeli1", "Nagłówek tabeli"},
             "<thead> </thead>");
    b.button("ToolButton35", "table foot", "tft", {"Stopkatabeli1", "Stopka tabeli"},
             "<tfoot> </tfoot>");
    b.button("ToolButton32", "line", "hr", {"Linia1", "Linia"}, "<hr size=\"1\" width=\"100%\">");
    b.separator();
    b.button("ToolButton33", "e-Mail", "@", {"eMail1", "e-Mail"},
             "<a href=\"mailto:{{makerEmail}}\">napisz do nas</a>");
    b.dialogButton("ToolButton34", "hyperlink", "link", {"Link1", "Hiperłącze"}, Dialog::Hyperlink);
    b.button("ToolButton83", "bookmark", "#", {"Zakadka1", "Zakładka"},
             "<a name=\"nazwa_zakładki\"></a>");
    b.button("ToolButton37", "map", "map", {"Mapa1", "Mapa"},
             "<map name=\" \">\n<area shape=\"rect\" coords=\"3,4,103,54\" "
             "href=\"{{makerHomePage/}}\" target=\"_blank\">\n</map>");
    b.dialogButton("ToolButton36", "picture", "img", {"Obrazek1", "Obrazek"}, Dialog::Picture);
    b.dialogButton("ToolButton43", "object animation", "ani",
                   {"Objektanimacja1", "Objekt animacja"}, Dialog::Animation);
    b.dialogButton("ToolButton50", "object sound", "snd", {"Objektdwik1", "Objekt dźwięk"},
                   Dialog::Sound);
    b.button("ToolButton67", "input file", "file", {"Poleplik1", "Pole plik"},
             "<input type=\"file\" name=\" \" value=\" \" />");
    b.separator();
    b.placeholder(Placeholder::CompressButton, "ToolButton80");
    b.placeholder(Placeholder::ColourPicker, "ToolButton79");
    b.placeholder(Placeholder::ColourPreview, "ToolButton69");
    b.placeholder(Placeholder::ColourSwatch, "Shape1");
    // Everything after this goes on the second row and, in the HTML menu, into the second column.
    b.rowBreak();
    b.button("ToolButton51", "font bold", "B", {"Tekstpogrubiony1", "Tekst pogrubiony"},
             "<b> </b>");
    b.button("ToolButton52", "font italic", "I", {"Tekstpochyy1", "Tekst pochyły"}, "<i> </i>");
    b.button("ToolButton53", "font understrike", "U", {"Tekstpodkrelony1", "Tekst podkreślony"},
             "<u> </u>");
    b.button("ToolButton54", "font strike", "S", {"Tekstprzekrelony1", "Tekst przekreślony"},
             "<s> </s>");
    b.button("ToolButton55", "align left", "|<", {"Wyrwnajdolewej1", "Wyrównaj do lewej"},
             "<p align=\"left\"> </p>");
    b.button("ToolButton56", "align center", "><", {"Wyrodkuj1", "Wyśrodkuj"},
             "<p align=\"center\"> </p>");
    b.button("ToolButton57", "align right", ">|", {"Wyrwnajdoprawej1", "Wyrównaj do prawej"},
             "<p align=\"right\"> </p>");
    b.button("ToolButton58", "justify", "|=|", {"Wyjustuj1", "Wyjustuj"},
             "<p align=\"justify\"> </p>");
    b.button("ToolButton16", "list", "ul", {"Wypunktowanie1", "Wypunktowanie"},
             "<ul>\n<li>pierwszy element listy</li>\n<li>drugi element listy</li>\n</ul>");
    b.button("ToolButton66", "list", "ol", {"Numerowanie1", "Numerowanie"},
             "<ol>\n<li>pierwszy element listy</li>\n<li>drugi element listy</li>\n</ol>");
    b.button("ToolButton81", "long quotation", "bq", {"Wcicietekstu1", "Wcięcie tekstu"},
             "<blockquote> </blockquote>");
    b.separator();
    b.button("ToolButton17", "superscripted text", "sup", {"Indeksgrny1", "Indeks górny"},
             "<sup> </sup>");
    b.button("ToolButton40", "subscripted text", "sub", {"Indeksdolny1", "Indeks dolny"},
             "<sub> </sub>");
    b.button("ToolButton45", "big font", "A+", {"Duaczcionka1", "Duża czcionka"}, "<big> </big>");
    b.button("ToolButton49", "small font", "a-", {"Maaczcionka1", "Mała czcionka"},
             "<small> </small>");
    b.placeholder(Placeholder::HexField, "Edit2");
    b.placeholder(Placeholder::RgbField, "Edit1");
    // The six texts must stay in kHeadingChoices' order, since the list's chosen index selects the
    // text.
    b.headingsList(
        "ComboBox1", "size",
        {"<h1> </h1>", "<h2> </h2>", "<h3> </h3>", "<h4> </h4>", "<h5> </h5>", "<h6> </h6>"});
    b.separator();
    b.encloseButton("ToolButton68", "comment", "<!>", {"Komentarz1", "Komentarz"}, "<!--", "-->");
    b.button("ToolButton78", "new line", "br", {"Przejciedonowejlini1", "Przejście do nowej lini"},
             "<br />");
    b.button("ToolButton70", "new line", "p", {"Nowyakapit1", "Nowy akapit"}, "<p> </p>");
    b.button("ToolButton71", "space", "nbsp", {"Twardaspacja1", "Twarda spacja"}, "&nbsp;");
}

// Each item's handler is its name plus "Click". The instruction and loop items here are the rows
// the PHP menu reuses through sharedItem.
void addJavaScriptMenu(Builder& b) {
    b.item("script1", "<script>", "<script language=\"JavaScript\">\n\n</script>\n");
    b.item("noscript1", "<noscript>", "<noscript>\n\n</noscript>");
    // Opens Obiekty1, which holds the ARRAY through STRING submenus and is closed by the
    // endSubmenu marked Obiekty1.
    b.submenu("Obiekty1", "Obiects");

    b.submenu("ARRAY1", "ARRAY");
    b.item("concat1", "concat", "concat");
    b.item("join1", "join", "join");
    b.item("pop1", "pop", "pop");
    b.item("push1", "push", "push");
    b.item("reverse1", "reverse", "reverse");
    b.item("shift1", "shift", "shift");
    b.item("splice1", "splice", "splice");
    b.item("sort1", "sort", "sort");
    b.endSubmenu();

    b.submenu("BOOLEAN1", "BOOLEAN");
    b.item("Booleanfalse1", " Boolean(false)", "zmienna=new Boolean(false);");
    b.item("Booleantrue1", " Boolean(true)", "zmienna=new Boolean(true);");
    b.endSubmenu();

    b.submenu("DATE1", "DATE");
    b.item("getDate1", "getDate", "getDate");
    b.item("getDay1", "getDay", "getDay");
    b.item("getHours1", "getHours", "getHours");
    b.item("getMinutes1", "getMinutes", "getMinutes");
    b.item("getMonth1", "getMonth", "getMonth");
    b.item("getSeconds1", "getSeconds", "getSeconds");
    b.item("getYear1", "getYear", "getYear");
    b.item("setDate1", "setDate", "setDate");
    b.item("setDay1", "setDay", "setDay");
    b.item("setHours1", "setHours", "setHours");
    b.item("setMinutes1", "setMinutes", "setMinutes");
    b.item("setMonth1", "setMonth", "setMonth");
    b.item("setSeconds1", "setSeconds", "setSeconds");
    b.item("setYear1", "setYear", "setYear");
    b.item("toGMString1", "toGMString", "toGMString");
    b.item("getTime1", "getTime", "getTime");
    b.item("setTime1", "setTime", "setTime");
    b.endSubmenu();

    b.submenu("FUNCTION1", "FUNCTION");
    b.item("Function2", "Function();", "funkcja=new Function(arg_1,...);");
    b.endSubmenu();

    b.submenu("MATH1", "MATH");
    b.item("absliczba1", "abs(liczba)", "abs(liczba)");
    b.item("cosalfa1", "cos(alfa)", "cos(alfa)");
    b.item("sinalfa1", "sin(alfa)", "sin(alfa)");
    b.item("tanalfa1", "tan(alfa)", "tan(alfa)");
    b.item("acosalfa1", "acos(alfa)", "acos(alfa)");
    b.item("asinalfa1", "asin(alfa)", "asin(alfa)");
    b.item("atanalfa1", "atan(alfa)", "atan(alfa)");
    b.item("expx1", "exp(x)", "exp(x)");
    b.item("logx1", "log(x)", "log(x)");
    b.item("ceilx1", "ceil(x)", "ceil(x)");
    b.item("floorx1", "floor(x)", "floor(x)");
    b.item("maxxy1", "max(x,y)", "max(x,y)");
    b.item("minxy1", "min(x,y)", "min(x,y)");
    b.item("powxy1", "pow(x,y)", "pow(x,y)");
    b.item("random1", "random()", "random()");
    b.item("roundx1", "round(x)", "round(x)");
    b.item("sqrtx1", "sqrt(x)", "sqrt(x)");
    // LN2 and SQRT2 are one digit shorter than a script engine prints them: these are the
    // menu's texts, not values to recompute.
    b.item("E1", "E", "2.718281828459045");
    b.item("LN101", "LN10", "2.302585092994046");
    b.item("LN21", "LN2", "0.693147180559945");
    b.item("LOG10E1", "LOG10E", "0.4342944819032518");
    b.item("LOG2E1", "LOG2E", "1.4426950408889634");
    b.item("PI1", "PI", "3.141592653589793");
    b.item("SQRT121", "SQRT1_2", "0.7071067811865476");
    b.item("SQRT21", "SQRT2", "1.414213562373095");
    b.endSubmenu();

    b.submenu("STRING1", "STRING");
    b.item("anchor1", "anchor", "anchor(\"nazwa\");");
    b.item("big1", "big", "big");
    b.item("blink1", "blink", "blink");
    b.item("bold1", "bold", "bold");
    b.item("fixed1", "fixed", "fixed");
    b.item("italics1", "italics", "italics");
    b.item("small1", "small", "small");
    b.item("strike1", "strike", "strike");
    b.item("sub1", "sub", "sub");
    b.item("sup1", "sup", "sup");
    b.item("charAt1", "charAt", "charAt(pozycja);");
    b.item("charCodeAt1", "charCodeAt", "charCodeAt(pozycja);");
    b.item("indexOf1", "indexOf", "indexOf(łancuch1, łańcuch2);");
    b.item("lastIndexOf1", "lastIndexOf", "lastIndexOf(łancuch1, łańcuch2);");
    b.item("link2", "link", "link");
    b.item("concat2", "concat", "concat(łańcuch2);");
    b.item("split1", "split", "split(znak podziału, ilość);");
    b.item("slice1", "slice", "slice(początek, koniec);");
    b.item("substr1", "substr", "substr(początek, długość);");
    b.item("toLowerCase1", "toLowerCase", "toLowerCase");
    b.item("toUpperCase1", "toUpperCase", "toUpperCase");
    b.endSubmenu();

    b.endSubmenu(); // Obiekty1

    b.submenu("Instrukcje1", "Instruction");
    // addPhpMenu looks these handlers up by name, as it does the loop handlers below, so renaming
    // one of these items must be matched there.
    b.item("if1", "if()", "if()");
    b.item("ifelse1", "if() else()", "if()\n\nelse");
    b.item("ifelseif1", "if() else if()", "if()\n\nelse if()");
    b.item("switch1", "switch()",
           "switch()\n{\ncase 0:\nbreak;\ncase 1:\nbreak;\ncase 2:\nbreak;\n}\n");
    b.endSubmenu();

    b.submenu("Ptle1", "Loop");
    b.item("for1", "for()", "for()\n{\n}\n");
    b.item("while1", "while()", "while()\n{\n}\n");
    b.item("dowhile1", "do while()", "do\n{\n}\nwhile();");
    b.endSubmenu();
}

// Must run after addJavaScriptMenu, because every sharedItem names a handler created there and a
// missing one throws logic_error. Only php2 becomes a row of its own; the other items join the
// Java Script rows, so both menus write identical text.
void addPhpMenu(Builder& b) {
    b.item("php2", "<php>", "<?\n\n?>");
    b.submenu("Instrukcje2", "Instruction");
    b.sharedItem("if2", "if()", "if1Click");
    b.sharedItem("ifelse2", "if() else()", "ifelse1Click");
    b.sharedItem("ifelseif2", "if() else if()", "ifelseif1Click");
    b.sharedItem("switch2", "switch()", "switch1Click");
    b.endSubmenu();
    b.submenu("Ptle2", "Loop");
    b.sharedItem("for2", "for()", "for1Click");
    b.sharedItem("while2", "while()", "while1Click");
    b.sharedItem("dowhile2", "do while()", "dowhile1Click");
    b.endSubmenu();
}

// All rows and drafts are built first, then each layout is finished; the HTML menu is derived from
// the tool bar drafts rather than listed by hand. Returning result moves its vectors and deque
// whole, so the pointers and views stored by finish still reach the same elements.
Catalogue buildCatalogue() {
    Catalogue result;
    Builder builder(result);
    std::vector<Builder::Draft> javaScript, php;
    addToolbar(builder);
    builder.startMenu(javaScript);
    addJavaScriptMenu(builder);
    builder.startMenu(php);
    addPhpMenu(builder);
    result.toolbar = builder.finish(builder.toolbarDrafts());
    result.html = builder.finish(builder.htmlMenuFromToolbar());
    result.javaScript = builder.finish(javaScript);
    result.php = builder.finish(php);
    return result;
}

const Catalogue& catalogue() {
    // The catalogue is built on the first call only. C++ runs a function-local static's
    // initialiser once even when several threads arrive together, and a throw leaves it to be
    // retried on the next call.
    static const Catalogue instance = buildCatalogue();
    return instance;
}

void replaceAll(std::string& text, std::string_view token, std::string_view value) {
    // The search resumes after the inserted value, so a value that contains the token is not
    // replaced again. For "mailto:{{makerEmail}}" with value "x", the token is found at 7 and the
    // search continues from 8.
    for (auto at = text.find(token); at != std::string::npos;
         at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

// The image map links to the home page "followed by a slash"; the configured address may
// already end in one, and a doubled slash would make a different address.
std::string homePageWithSlash() {
    // makerInfo is read on each call, so a changed home page shows up in the next text. An empty
    // address becomes just "/".
    std::string address(makerInfo().homePage);
    if (address.empty() || address.back() != '/')
        address += '/';
    return address;
}

} // namespace

std::span<const Command> commands() {
    // Each span views the static catalogue, so it stays valid for the rest of the program.
    return catalogue().commands;
}
std::span<const LayoutEntry> toolbarLayout() {
    return catalogue().toolbar;
}
std::span<const LayoutEntry> htmlMenuLayout() {
    return catalogue().html;
}
std::span<const LayoutEntry> javaScriptMenuLayout() {
    return catalogue().javaScript;
}
std::span<const LayoutEntry> phpMenuLayout() {
    return catalogue().php;
}

std::string resolvedText(const Command& command, std::size_t index) {
    // Indexes past the last text, including every index of a Dialog row, give an empty string
    // rather than an error.
    if (index >= command.texts.size())
        return {};
    // Works on a copy, so the stored raw text keeps its placeholders for later calls.
    std::string text(command.texts[index]);
    replaceAll(text, kEmailToken, makerInfo().email);
    replaceAll(text, kHomePageToken, homePageWithSlash());
    return text;
}

std::optional<std::string> textToWrite(const Command& command, std::string_view selection,
                                       int chosen) {
    switch (command.mode) {
    case Mode::Replace:
        // The selection is ignored, and text 0 is written.
        return resolvedText(command);
    case Mode::Enclose:
        // For example, the comment button with selection "abc" writes "<!--abc-->". A row with
        // fewer than two texts gets empty strings for the missing ends.
        return resolvedText(command, 0) + std::string(selection) + resolvedText(command, 1);
    case Mode::Choose:
        // -1 means no entry is chosen. chosen 2 on the headings list writes "<h3> </h3>".
        if (chosen < 0 || static_cast<std::size_t>(chosen) >= command.texts.size())
            return std::nullopt;
        return resolvedText(command, static_cast<std::size_t>(chosen));
    case Mode::Dialog:
        // Dialog rows write nothing here and fall through to nullopt.
        break;
    }
    return std::nullopt;
}

} // namespace webtrel::snippets
