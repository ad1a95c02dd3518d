#pragma once
// The About box: the program's name and version, its web site and the way to support it.

#include <QDialog>
#include <QLabel>

#include <functional>

namespace varnook {

// A label that acts as a link: underlined while the mouse is over it, opening its address on a
// click.
class TLinkLabel : public QLabel
{
    Q_OBJECT
public:
    TLinkLabel(const QString &AText, QString AAddress, QWidget *parent = nullptr);
    const QString &Address() const { return m_address; }

Q_SIGNALS:
    void Clicked(const QString &AAddress);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetUnderline(bool on);

    QString m_address;
};

class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    // AOpen opens a web address.
    explicit TfrmAbout(std::function<void(const QString &)> AOpen, QWidget *parent = nullptr);

    QLabel *lblVersion = nullptr;
    TLinkLabel *lblWebsite = nullptr;
    TLinkLabel *lblSupport = nullptr;
};

} // namespace varnook
