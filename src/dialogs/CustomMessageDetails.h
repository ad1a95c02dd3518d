#pragma once
// The dialog of one [CustomMessages] entry: an ID of the script's own, its text and the language
// it is for.

#include "dialogs/MessageDialogFrame.h"

class QLineEdit;
class QTextEdit;

namespace varnook {

class TfrmCustomMessageDetails : public TMessageDialogFrame
{
    Q_OBJECT
public:
    TfrmCustomMessageDetails(TInnoScriptMessage *AMessage, const TEntryDialogServices &AServices,
                             QWidget *AParent = nullptr);

    QLineEdit *edtMessageID() const { return FMessageID; }
    QTextEdit *edtCustomMessage() const { return FCustomMessage; }

protected:
    void LoadForm() override;
    void ValidateForm(QStringList &AMessages) override;
    void SaveForm() override;

private:
    QLineEdit *FMessageID = nullptr;
    QTextEdit *FCustomMessage = nullptr;
};

} // namespace varnook
