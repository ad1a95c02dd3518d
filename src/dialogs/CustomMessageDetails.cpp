#include "dialogs/CustomMessageDetails.h"

#include "dialogs/DefaultMessages.h"

#include "script/Entries.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace varnook {

TfrmCustomMessageDetails::TfrmCustomMessageDetails(TInnoScriptMessage *AMessage,
                                                   const TEntryDialogServices &AServices, QWidget *AParent)
    : TMessageDialogFrame(AMessage, AServices, AParent)
{
    setObjectName(QStringLiteral("frmCustomMessageDetails"));
    QWidget *tab = Details();
    auto *grid = new QGridLayout(tab);
    const auto label = [tab](const QString &ACaption, QWidget *ABuddy) {
        auto *caption = new QLabel(ACaption, tab);
        caption->setBuddy(ABuddy);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return caption;
    };

    FMessageID = new QLineEdit(tab);
    FMessageID->setObjectName(QStringLiteral("edtMessageID"));
    grid->addWidget(label(QStringLiteral("Message ID:"), FMessageID), 0, 0);
    grid->addWidget(FMessageID, 0, 1);
    grid->addWidget(label(QStringLiteral("Language Override:"), cbLanguages()), 1, 0);
    grid->addWidget(cbLanguages(), 1, 1);

    FCustomMessage = new QTextEdit(tab);
    FCustomMessage->setObjectName(QStringLiteral("edtCustomMessage"));
    FCustomMessage->setAcceptRichText(false); // the script holds plain text
    FCustomMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FCustomMessage->setTabChangesFocus(true);
    grid->addWidget(label(QStringLiteral("Custom Message:"), FCustomMessage), 2, 0);
    grid->addWidget(FCustomMessage, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    setTabOrder(FMessageID, cbLanguages());
    setTabOrder(cbLanguages(), FCustomMessage);
    setTabOrder(FCustomMessage, OkButton());
    setTabOrder(OkButton(), CancelButton());

    FinishCreate();
    FMessageID->setFocus(); // where typing starts when the dialog opens
    resize(480, 340);
}

void TfrmCustomMessageDetails::LoadForm()
{
    FMessageID->setText(MessageObj()->MessageID());
    FCustomMessage->setPlainText(MessageToLines(MessageObj()->MessageText()));
    SelectLanguage(MessageObj()->Language());
}

void TfrmCustomMessageDetails::ValidateForm(QStringList &AMessages)
{
    if (FMessageID->text().trimmed().isEmpty())
        AMessages.append(QStringLiteral("Please enter a \"Message ID\""));
    if (FCustomMessage->toPlainText().trimmed().isEmpty())
        AMessages.append(QStringLiteral("Please enter a \"Mesage\" value"));
    // The first "=" of the line ends the ID: one inside it would move the rest into the text.
    if (FMessageID->text().contains(u'='))
        AMessages.append(QStringLiteral("A \"Message ID\" cannot contain \"=\""));
}

void TfrmCustomMessageDetails::SaveForm()
{
    MessageObj()->SetMessageID(FMessageID->text());
    MessageObj()->SetMessageText(LinesToMessage(FCustomMessage->toPlainText().trimmed()));
    MessageObj()->SetLanguage(cbLanguages()->currentText());
}

} // namespace varnook
