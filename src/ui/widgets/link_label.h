#pragma once
#include <QLabel>

namespace webtrel {

// A label that looks and acts like a link: navy, underlined, hand cursor, clicked().
// Plain text, so it costs no rich-text document.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace webtrel
