#pragma once
// The dialog of one [Messages] entry: an ID of Inno Setup's messages file, the default text of
// that ID beside the text that replaces it, and the language the replacement is for.

#include "dialogs/MessageDialogFrame.h"

class QPlainTextEdit;

namespace varnook {

class TfrmMessageDetails : public TMessageDialogFrame
{
    Q_OBJECT
public:
    // AMessagesFile: the "Default.isl" the IDs and default texts come from.
    TfrmMessageDetails(TInnoScriptMessage *AMessage, const TEntryDialogServices &AServices,
                       const QString &AMessagesFile, QWidget *AParent = nullptr);

    const QString &MessagesFile() const { return FMessagesFile; }
    void SetMessagesFile(const QString &AFileName) { FMessagesFile = AFileName; }

    QComboBox *cbMessageID() const { return FMessageID; }
    QPlainTextEdit *edtDefaultMessage() const { return FDefaultMessage; }
    QPlainTextEdit *edtCustomMessage() const { return FCustomMessage; }

protected:
    void PrepareLists() override;
    void LoadForm() override;
    void ValidateForm(QStringList &AMessages) override;
    void SaveForm() override;

private:
    void ShowDefaultText();

    QString FMessagesFile;
    QComboBox *FMessageID = nullptr;
    QPlainTextEdit *FDefaultMessage = nullptr;
    QPlainTextEdit *FCustomMessage = nullptr;
};

} // namespace varnook
