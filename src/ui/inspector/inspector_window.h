#pragma once
#include "core/inspector/element_catalogue.h"
#include "core/inspector/element_profile.h"
#include "core/inspector/start_tag.h"
#include "ui/editor/tag_edit.h"

#include <QColor>
#include <QWidget>

#include <QPointer>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace webtrel {

class Document;
class StringGrid;
class THiperLink;
class Workspace;

// The element profile the inspector shows, as kept in the settings (HTML 4 until chosen):
// completion offers the same names.
inspector::Profile ChosenProfile();

// The tag inspector: pick an element, fill its attribute and event values, insert the
// tag. Lives docked in the main window's left panel; every element remembers the values
// typed for it for the whole run.
class TInspektor : public QWidget {
    Q_OBJECT
public:
    // Writes into the workspace's active document; docks into `panel`, below its first
    // control.
    TInspektor(Workspace& workspace, QWidget* panel);
    ~TInspektor() override;

    // The element objects in element box order.
    std::array<inspector::TD*, inspector::kElementCount> Elements{};
    // Row of the cell last selected in the attribute grid.
    int CurrentRow = 0;

    // The element the element box's text names, or nullptr while it names none (and
    // while the box lists the HTML5 elements, which have no element object).
    inspector::TD* currentElement() const;

    // Which elements the box lists; HTML 4 unless the settings file says otherwise.
    inspector::Profile profile() const { return profile_; }
    // Lists the profile's elements, keeping the chosen one where the other profile has it,
    // and keeps the choice in the settings file.
    void setProfile(inspector::Profile profile);

    // Reads the start tag around the caret of `doc` into the grids (the element in the profile
    // that knows it) and turns "Insert >>" into "Update", which writes it back in place.
    void EditTag(Document* doc);
    // Whether "Insert >>" is "Update" now.
    bool updating() const { return target_.has_value(); }
    // Writes `text` into the value cell of CurrentRow and remembers it for the current
    // element, as if typed there (the hyperlink dialog's answer in attribute mode).
    void SetCurrentValue(const QString& text);
    // The dialog that "..." opens on address rows (made after this window).
    void setHyperlinkDialog(THiperLink* dialog) { hyperlinkDialog_ = dialog; }

    QComboBox* ComboBox1 = nullptr; // element box
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    StringGrid* StringGrid1 = nullptr; // attributes
    QComboBox* ComboBox2 = nullptr;    // attribute value picker
    QPushButton* Button2 = nullptr;    // "..."
    StringGrid* StringGrid2 = nullptr; // events
    QComboBox* ComboBox3 = nullptr;    // event value picker
    QComboBox* ProfileBox = nullptr;   // "HTML 4" / "HTML5"
    QCheckBox* CheckBox1 = nullptr;    // "Close Tag"
    QPushButton* Button1 = nullptr;    // "Insert >>"
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;

public slots:
    void ComboBox1Change();
    void StringGrid1SelectCell(int column, int row);
    void StringGrid2SelectCell(int column, int row);
    void StringGrid1SetEditText(int column, int row);
    void StringGrid2SetEditText(int column, int row);
    void ComboBox2Change();
    void ComboBox3Change();
    void Button2Click();
    void Button1Click();
    // Puts the window into the main window's left panel and shows it.
    void DockIntoMainWindow();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Grids;
    // What was typed for one HTML5 element, by grid row.
    struct Html5Values {
        std::vector<std::string> attributes;
        std::vector<std::string> events;
    };
    // The tag "Update" writes over: where it was read, and its bytes then.
    struct TagTarget {
        QPointer<Document> document;
        TagInText tag;
    };

    Html5Values* currentHtml5();
    void showHtml5Element();
    // setProfile() without keeping the choice: the start-up shows what the file holds.
    void showProfile(inspector::Profile profile);
    // Chooses entry `index` of the element box and shows it.
    void showElement(int index);
    // Where the value typed into a row of a grid is remembered; nullptr for a row the
    // current element does not have.
    std::string* storedValue(inspector::Grid grid, int row);
    std::vector<inspector::GridValue> gridRows(StringGrid* grid) const;
    void updateTag();
    void leaveUpdateMode();

    void buildControls();
    void layOverCell(QWidget* picker, StringGrid* grid, int row, QWidget* sheet);
    void openHyperlinkForInspector();

    Workspace& workspace_;
    QWidget* panel_;
    THiperLink* hyperlinkDialog_ = nullptr;
    inspector::ElementCatalogue catalogue_;
    std::unique_ptr<Grids> grids_;
    int eventRow_ = 0;
    // Set while the window itself writes cells or pickers, so only the user's changes
    // count as typing.
    bool writing_ = false;
    QColor lastColor_ = Qt::black;
    inspector::Profile profile_ = inspector::Profile::Html4;
    std::vector<Html5Values> html5Values_; // in HTML5 element box order
    std::optional<TagTarget> target_;
    // Set while Edit Tag shows the element it read, which must not end the Update mode.
    bool showingReadTag_ = false;
};

} // namespace webtrel
