#pragma once
// ui/app: the shell (the main window and the window set, the options window, the about
// box); it wires the other rooms together and holds no rule of its own.
#include "ui/document/document_table.h"

#include <QLabel>
#include <QMainWindow>

class QMenu;
class QToolBar;
class QTextEdit;
class QPushButton;

namespace webtrel {

class CommandRegistry;
class Document;

// The system's decimal separator for the sizes shown ('.' where it is no ASCII character).
char LocaleDecimalSeparator();

// The main window: the switchboard between the commands, the documents and the other
// windows. It owns the command registry and the document table.
class TFormEdytor : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormEdytor(QWidget* parent = nullptr);
    ~TFormEdytor() override;

    DocumentTable& documents() const { return *documents_; }
    Workspace& workspace() const { return *documents_; }
    CommandRegistry& commands() const { return *commands_; }
    // A command's action, by command id or by the name of any control it stands in.
    QAction* action(const QString& name) const;

    // Opens one file as "Open File" does.
    DocumentTable::OpenResult OpenFile(const QString& path);
    // Refreshes the status bar from the active document now.
    void UpdateStatusBar();
    // Refreshes it once the event loop gets to it, once however often asked before: a
    // keystroke alone asks several times.
    void requestStatusBar();
    // Does a requested refresh now (what the event loop would do next).
    void settleStatusBar();

    QString startupFolder() const { return documents_->startupFolder(); }
    void setStartupFolder(const QString& folder) { documents_->setStartupFolder(folder); }

    // Controls other windows dock into or fill.
    QToolBar* ToolBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;     // first row of snippet buttons
    QToolBar* ToolBar2Row2 = nullptr; // second row
    QMenu* HtmlMenu = nullptr;        // hidden; same commands as ToolBar2
    QMenu* JavaScriptMenu = nullptr;
    QMenu* PhpMenu = nullptr;
    QMenu* PreviewMenu = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* EncodingMenu = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Label3 = nullptr;
    PageControl* PageControl1 = nullptr;
    QWidget* PanelStatus = nullptr;
    QTextEdit* RichEdit1 = nullptr; // made with the first report: see reportBox()
    QTextEdit* reportBox();
    QPushButton* Button1 = nullptr;
    QLabel* StatusPanels[5] = {};
    QLabel* EncodingPanel = nullptr;

public slots:
    // The commands; those that act on a document are handed it (null when there is none:
    // they then do nothing).
    // File
    void ToolButton1Click();               // New File
    void ToolButton2Click();               // Open File
    void ToolButton39Click(Document* doc); // Save
    void ToolButton3Click(Document* doc);  // Save As..
    void NewGalvex1Click();
    void Exit1Click();
    // Edit
    void ToolButton4Click(Document* doc);
    void ToolButton5Click(Document* doc);
    void ToolButton6Click(Document* doc);
    void ToolButton7Click(Document* doc);
    void ToolButton8Click(Document* doc);
    void ToolButton9Click(Document* doc);
    void ToolButton10Click(Document* doc);
    void Zawijajdugielinie1Click(Document* doc);
    void PopupMenu1Popup();
    void Zamknij1Click();
    void PageControl1MouseDown();
    void NextDocumentClick();
    void PreviousDocumentClick();
    // Find, replace, go to
    void ToolButton11Click();
    void ToolButton12Click();
    void ToolButton13Click();
    // Compressor
    void ToolButton80Click(Document* doc);
    void CompressActiveDocument(Document* doc);
    // Tag inspector panel
    void ToolButton73Click();
    void Label3Click();
    void EditTagClick(Document* doc);
    // Previews
    void ToolButton48Click(Document* doc);
    void ToolButton59Click(Document* doc);
    void ToolButton61Click(Document* doc);
    void ToolButton62Click(Document* doc);
    // Others
    void O1Click();
    void HomePage1Click();
    void About1Click();

signals:
    // Raised by "Show Tag Inspector" so the inspector window can dock itself.
    void showInspectorRequested();
    // Raised by "Edit Tag": the inspector reads the tag at the caret of `doc`.
    void editTagRequested(Document* doc);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildCommands();
    void buildEncodingMenu(QMenu* view);
    void buildStatusBar();
    void previewInBrowser(Document* doc, int which);

    CommandRegistry* commands_ = nullptr;
    DocumentTable* documents_ = nullptr;
    QString openDialogFolder_;
    bool shownOnce_ = false;
    bool statusBarDue_ = false;
};

} // namespace webtrel
