#pragma once
// Every message box of the program goes through one service, so that tests can answer them.

#include <QMessageBox>
#include <QString>

namespace varnook {

enum class TMsgIcon
{
    Error,
    Warning,
    Information,
    Confirmation
};

class IMessageService
{
public:
    virtual ~IMessageService() = default;
    // Shows the text with the icon and buttons and returns the button chosen.
    virtual QMessageBox::StandardButton Show(TMsgIcon AIcon, const QString &AText,
                                             QMessageBox::StandardButtons AButtons) = 0;
};

// Modal message boxes titled "Varnook" over the given parent.
class TQtMessageService final : public IMessageService
{
public:
    explicit TQtMessageService(QWidget *parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget *parent) { m_parent = parent; }
    QMessageBox::StandardButton Show(TMsgIcon AIcon, const QString &AText,
                                     QMessageBox::StandardButtons AButtons) override;

private:
    QWidget *m_parent;
};

} // namespace varnook
