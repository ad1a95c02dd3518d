#pragma once
// Asks for the file name and the address of an internet shortcut the setup is to create.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace varnook {

class IMessageService;
class TfrmInnoBase;

class TfrmInternetShortcut : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInternetShortcut(QWidget *AParent = nullptr);

    QLineEdit *Edit1() const { return FEdit1; } // the shortcut's file name
    QLineEdit *Edit2() const { return FEdit2; } // its address
    QPushButton *OkButton() const { return FOk; }
    QPushButton *CancelButton() const { return FCancel; }

    QString ShortcutFilename() const;
    QString Url() const;

    // Where the message of a missing value goes; plain message boxes when null.
    void SetMessages(IMessageService *AMessages) { FMessages = AMessages; }
    // The first missing value, or empty.
    QString ValidateForm() const;
    // What OK does: a missing value is shown and the dialog stays open (false).
    bool PressOK();

private:
    IMessageService *FMessages = nullptr;
    TfrmInnoBase *FBase;
    QLineEdit *FEdit1;
    QLineEdit *FEdit2;
    QPushButton *FOk;
    QPushButton *FCancel;
};

} // namespace varnook
