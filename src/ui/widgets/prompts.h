#pragma once
#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

namespace webtrel {

struct FileDialogRequest {
    QString caption;
    QString filter;    // "name|*.a;*.b|name2|*.c" as the program writes it
    QString directory; // initial folder (or a file in it)
    QString fileName;  // preset name
    QString defaultSuffix;
};

// Everything that waits for the user (dialogs, message boxes) goes through here, so tests
// can answer it. Other programs are started through the Launcher.
class Prompts {
public:
    virtual ~Prompts() = default;

    virtual QStringList openFileNames(QWidget* parent, const FileDialogRequest& request);
    virtual QString saveFileName(QWidget* parent, const FileDialogRequest& request);
    // One existing file; empty when cancelled.
    virtual QString openFileName(QWidget* parent, const FileDialogRequest& request);
    // Escape and the box's close button answer Cancel, whether or not it is one of
    // `buttons`: never a No that could throw work away.
    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& caption,
                                                 const QString& text,
                                                 QMessageBox::StandardButtons buttons);
    virtual void error(QWidget* parent, const QString& text);
    // A message with an OK button.
    virtual void message(QWidget* parent, const QString& caption, const QString& text,
                         QMessageBox::Icon icon);
    // Returns an invalid colour when the user cancels.
    virtual QColor color(QWidget* parent, const QColor& initial);

    static Prompts& current();
    // Replaces the prompts (tests); nullptr restores the real ones.
    static void install(Prompts* prompts);
};

// "name|*.a;*.b|..." to the file dialog's "name (*.a *.b);;..." form.
QString QtFilterFromPipes(const QString& filter);

} // namespace webtrel
