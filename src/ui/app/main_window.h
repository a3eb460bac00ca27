#pragma once
#include "core/transform/file_codec.h"

#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include <memory>
#include <vector>

class QMenu;
class QToolBar;
class QTextEdit;
class QPushButton;

namespace webtrel {

class BrowserHost;
class DocumentEditor;

// One document: its tab, the inner Edit/Preview pages, the editor and its file.
struct EDYTOR {
    int Index = 0;
    QPointer<QWidget> TabSheet;
    QPointer<QTabWidget> PageControl;
    QPointer<QWidget> EditSheet;
    QPointer<QWidget> PreviewSheet;
    QPointer<BrowserHost> WebBrowser;
    QPointer<DocumentEditor> Editor;
    QString FileName;
    FileFormat format;
};

// Tab bar that reports a mouse press after the press has switched the page.
class PageTabBar : public QTabBar {
    Q_OBJECT
public:
    using QTabBar::QTabBar;
signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);
    // Tab captions are file names: shown as they are, an '&' included (not a mnemonic).
    void setCaption(int page, const QString& caption);
    QString caption(int page) const;
signals:
    void tabPressed();
};

class TFormEdytor : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormEdytor(QWidget* parent = nullptr);
    ~TFormEdytor() override;

    // Documents. Slot 0 stays empty; document N lives in slot N.
    std::vector<std::unique_ptr<EDYTOR>> Documents;
    int DocumentCount = 0;
    int ActiveDocument = 0;

    EDYTOR* activeRecord() const;
    DocumentEditor* activeEditor() const;

    // Builds document `index`; with `load`, reads `name` into it. False when the file
    // could not be read (the user has been told why).
    bool CreateDocumentTab(int index, const QString& name, bool load);
    // A new, unmodified document holding `text` (templates).
    EDYTOR* NewDocument(const QString& name, const QString& text, Encoding encoding);
    enum class OpenResult { Opened, Declined, Failed };
    // Opens one file as "Open File" does; a file too large to open without asking may be
    // declined by the user, and a file that could not be read fails (the user was told).
    OpenResult OpenFile(const QString& path);
    // Save, Save As and the question before a modified document goes, for `doc` itself
    // whichever document is shown. False when it was not saved (cancelled or failed).
    bool saveDocument(EDYTOR& doc);
    bool saveDocumentAs(EDYTOR& doc, const QString& directory);
    // False when the user cancels, or said Yes and the document was not saved.
    bool maybeSave(EDYTOR& doc, QMessageBox::StandardButtons buttons);
    // The one way text is written into a document.
    void ReplaceSelection(const QString& text);
    void FitWebBrowser();
    void UpdateStatusBar();
    void SetActiveEncoding(Encoding encoding);

    QString startupFolder() const { return startupFolder_; }
    void setStartupFolder(const QString& folder) { startupFolder_ = folder; }

    QAction* action(const QString& objectName) const;

    // Controls other windows fill or read.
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
    QLabel* Label3 = nullptr;
    PageControl* PageControl1 = nullptr;
    QWidget* PanelStatus = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* StatusPanels[5] = {};
    QLabel* EncodingPanel = nullptr;

public slots:
    // File
    void ToolButton1Click();  // New File
    void ToolButton2Click();  // Open File
    void ToolButton39Click(); // Save
    void ToolButton3Click();  // Save As..
    void NewGalvex1Click();
    void Exit1Click();
    // Edit
    void ToolButton4Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton9Click();
    void ToolButton10Click();
    void Zawijajdugielinie1Click();
    void PopupMenu1Popup();
    void Zamknij1Click();
    void PageControl1MouseDown();
    // Find, replace, go to (their windows come later)
    void ToolButton11Click();
    void ToolButton12Click();
    void ToolButton13Click();
    // Tag inspector panel
    void ToolButton73Click();
    void Label3Click();
    // Previews
    void ToolButton48Click();
    void ToolButton59Click();
    void ToolButton61Click();
    void ToolButton62Click();
    // Others
    void O1Click();
    void HomePage1Click();
    void About1Click();
    void DoNothing();

signals:
    // Raised by "Show Tag Inspector" so the inspector window can dock itself.
    void showInspectorRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildCommands();
    void buildStatusBar();
    void wireDocument(EDYTOR& doc);
    void editorEntered();
    void previewEntered(EDYTOR& doc);
    bool writeDocument(EDYTOR& doc, const QString& path);
    void previewInBrowser(const QString& program);

    QString startupFolder_;
    QString openDialogFolder_;
    QString saveDialogFolder_;
    bool shownOnce_ = false;
    bool refreshQueued_ = false;
};

} // namespace webtrel
