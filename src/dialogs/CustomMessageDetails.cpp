/*
 * Edits one custom message: its ID, a language override taken from the frame's combo, and the
 * multi-line text. LoadForm turns the stored text into lines for the editor, marks the document as
 * loaded and selects the language. SaveForm writes back the ID, the text through SaveMessageText
 * and the combo's current text as the language. ValidateForm can add up to three messages, and the
 * first one is shown.
 */
#include "dialogs/CustomMessageDetails.h"

#include "dialogs/DefaultMessages.h"

#include "script/Entries.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

namespace varnook {

namespace {

// What the compiler takes as a custom message's name: ASCII letters, digits and "_", not starting
// with a digit. A "." would make the part before it a language prefix.
bool IsMessageIdentifier(const QString &AID)
{
    // Examples: "My_Msg1" passes. "1abc" fails on its first character. "en.Msg" and "é" fail,
    // because only ASCII letters, digits and "_" are accepted. "" fails.
    if (AID.isEmpty() || (AID[0] >= u'0' && AID[0] <= u'9'))
        return false;
    for (const QChar c : AID) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'))
            return false;
    }
    return true;
}

} // namespace

TfrmCustomMessageDetails::TfrmCustomMessageDetails(TInnoScriptMessage *AMessage,
                                                   const TEntryDialogServices &AServices, QWidget *AParent)
    : TMessageDialogFrame(AMessage, AServices, AParent)
{
    setObjectName(QStringLiteral("frmCustomMessageDetails"));
    QWidget *tab = Details();
    auto *grid = new QGridLayout(tab);
    // The buddy makes the caption's shortcut focus the field. Top alignment keeps the caption
    // level with the first line of the tall text box.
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
    // Tab moves the focus instead of typing a tab character, so the tab order set below can reach
    // OK.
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
    // Marked right after the text is set, so the mark holds the text as loaded, before any user
    // edit.
    MarkMessageLoaded(*FCustomMessage->document());
    SelectLanguage(MessageObj()->Language());
}

void TfrmCustomMessageDetails::ValidateForm(QStringList &AMessages)
{
    if (FMessageID->text().trimmed().isEmpty())
        AMessages.append(QStringLiteral("Please enter a \"Message ID\""));
    // A text of only spaces or line breaks counts as empty.
    if (FCustomMessage->toPlainText().trimmed().isEmpty())
        AMessages.append(QStringLiteral("Please enter a \"Mesage\" value"));
    // The first "=" of the line ends the ID: one inside it would move the rest into the text.
    if (FMessageID->text().contains(u'='))
        AMessages.append(QStringLiteral("A \"Message ID\" cannot contain \"=\""));
    else if (!FMessageID->text().trimmed().isEmpty() && !IsMessageIdentifier(FMessageID->text()))
        AMessages.append(QStringLiteral(
            "A \"Message ID\" can hold only letters, digits and \"_\", and cannot start with a digit"));
}

void TfrmCustomMessageDetails::SaveForm()
{
    // The ID is stored as typed. Validation has already ruled out spaces, "=" and any other
    // character outside the identifier set.
    MessageObj()->SetMessageID(FMessageID->text());
    SaveMessageText(*FCustomMessage->document());
    // Stores the combo's current text as the language, whatever SelectLanguage chose or the user
    // changed it to.
    MessageObj()->SetLanguage(cbLanguages()->currentText());
}

} // namespace varnook
