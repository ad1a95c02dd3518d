#pragma once
// The message boxes of the running program.

#include "controls/MainWindowServices.h"

#include <QString>

namespace varnook {

// Modal message boxes titled "Varnook" over the given parent.
class TQtMessageService final : public IMessageService
{
public:
    explicit TQtMessageService(QWidget *parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget *parent) { m_parent = parent; }
    QMessageBox::StandardButton Show(TMsgIcon AIcon, const QString &AText,
                                     QMessageBox::StandardButtons AButtons) override;
    QMessageBox::StandardButton ShowWithCaptions(TMsgIcon AIcon, const QString &AText,
                                                 QMessageBox::StandardButtons AButtons,
                                                 const TButtonCaptions &ACaptions) override;

private:
    QWidget *m_parent;
};

} // namespace varnook
