/*
 * The dialog for one [Messages] entry, built on the Details tab and language combo of
 * TMessageDialogFrame. PrepareLists fills a non-editable ID combo from the messages file, each
 * item with a drawn icon and a fixed height. Choosing an ID shows its default text read-only, and
 * activating one moves focus to the custom text. LoadForm selects the entry's ID and language and
 * loads its text, and SaveForm writes all three back.
 */
#include "dialogs/MessageDetails.h"

#include "dialogs/DefaultMessages.h"

#include "controls/InnoBaseForm.h"
#include "script/Entries.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextDocument>

namespace varnook {

namespace {

// Pixel height given to each ID item through its size hint; the width of 0 in the hint is left to
// the view.
constexpr int kItemHeight = 30;

// A small speech bubble: every ID is a text the setup shows.
QIcon MessageIdPicture()
{
    // Filled transparent so the corners around the bubble show the background.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.5, 1.5, 13, 9.5), 2.5, 2.5);
    QPainterPath tail;
    tail.moveTo(4, 10.5);
    tail.lineTo(4, 14.5);
    tail.lineTo(8.5, 10.5);
    tail.closeSubpath();
    painter.setPen(QPen(QColor(0x2F, 0x5F, 0x9F), 1));
    painter.setBrush(QColor(0xFF, 0xF5, 0xC8));
    // The bubble and its tail are united into one path, so the outline has no seam where they
    // meet.
    painter.drawPath(bubble.united(tail));
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    // The two grey lines stand for text inside the bubble.
    painter.drawLine(QPointF(4, 5), QPointF(12, 5));
    painter.drawLine(QPointF(4, 7.5), QPointF(10, 7.5));
    return QIcon(pixmap);
}

QLabel *BuddyLabel(const QString &ACaption, QWidget *ABuddy, QWidget *AParent)
{
    auto *label = new QLabel(ACaption, AParent);
    label->setBuddy(ABuddy);
    // Top-aligned so the captions of the tall text rows sit level with their first line.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

TfrmMessageDetails::TfrmMessageDetails(TInnoScriptMessage *AMessage, const TEntryDialogServices &AServices,
                                       const QString &AMessagesFile, QWidget *AParent)
    : TMessageDialogFrame(AMessage, AServices, AParent), FMessagesFile(AMessagesFile)
{
    setObjectName(QStringLiteral("frmMessageDetails"));
    QWidget *tab = Details();
    auto *grid = new QGridLayout(tab);

    FMessageID = new QComboBox(tab);
    FMessageID->setObjectName(QStringLiteral("cbMessageID"));
    FMessageID->setEditable(false);
    FMessageID->setMaxVisibleItems(20);
    FMessageID->setIconSize(QSize(16, 16));
    // A plain item delegate, so that the popup takes the items' own height.
    FMessageID->setItemDelegate(new QStyledItemDelegate(FMessageID));
    grid->addWidget(BuddyLabel(QStringLiteral("Message ID:"), FMessageID, tab), 0, 0);
    grid->addWidget(FMessageID, 0, 1);

    FDefaultMessage = new QPlainTextEdit(tab);
    FDefaultMessage->setObjectName(QStringLiteral("edtDefaultMessage"));
    FDefaultMessage->setReadOnly(true);
    FDefaultMessage->setFocusPolicy(Qt::ClickFocus); // Tab passes it by
    QPalette grey = FDefaultMessage->palette();
    grey.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    FDefaultMessage->setPalette(grey);
    grid->addWidget(BuddyLabel(QStringLiteral("Default Message:"), FDefaultMessage, tab), 1, 0);
    grid->addWidget(FDefaultMessage, 1, 1);

    FCustomMessage = new QPlainTextEdit(tab);
    FCustomMessage->setObjectName(QStringLiteral("edtCustomMessage"));
    // Always shown, so the edit's width doesn't change when the text grows past its height.
    FCustomMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the editor instead of inserting a tab character.
    FCustomMessage->setTabChangesFocus(true);
    grid->addWidget(BuddyLabel(QStringLiteral("Custom Message:"), FCustomMessage, tab), 2, 0);
    grid->addWidget(FCustomMessage, 2, 1);

    // The language combo is created by the frame; this dialog only places it in row 3.
    grid->addWidget(BuddyLabel(QStringLiteral("Language Override:"), cbLanguages(), tab), 3, 0);
    grid->addWidget(cbLanguages(), 3, 1);
    grid->setColumnStretch(1, 1);
    // The two text rows share extra height equally; the ID and language rows keep their natural
    // height.
    grid->setRowStretch(1, 1);
    grid->setRowStretch(2, 1);

    // The read-only default text is left out of the chain.
    setTabOrder(FMessageID, FCustomMessage);
    setTabOrder(FCustomMessage, cbLanguages());
    setTabOrder(cbLanguages(), OkButton());
    setTabOrder(OkButton(), CancelButton());

    // Fires for programmatic changes as well as user choices, so the default text follows any
    // selection.
    connect(FMessageID, &QComboBox::currentIndexChanged, this, &TfrmMessageDetails::ShowDefaultText);
    // activated comes only from a user's choice, so focus doesn't jump during loading.
    connect(FMessageID, &QComboBox::activated, this, [this] { FCustomMessage->setFocus(); });

    FinishCreate();
    FMessageID->setFocus(); // where typing starts when the dialog opens
    resize(520, 440);
}

void TfrmMessageDetails::PrepareLists()
{
    TMessageDialogFrame::PrepareLists();
    // Blocks the index signal so clearing and refilling don't run ShowDefaultText once per item.
    const QSignalBlocker block(FMessageID);
    FMessageID->clear();
    const QIcon picture = MessageIdPicture();
    // The IDs are read from FMessagesFile on each call, so a file set by SetMessagesFile before
    // showing is used.
    const QStringList ids = TDefaultMessages(FMessagesFile).MessageIDs();
    for (const QString &id : ids) {
        FMessageID->addItem(picture, id);
        FMessageID->setItemData(FMessageID->count() - 1, QSize(0, kItemHeight), Qt::SizeHintRole);
    }
    // Leaves no ID selected until LoadForm picks the entry's own.
    FMessageID->setCurrentIndex(-1);
}

void TfrmMessageDetails::ShowDefaultText()
{
    FDefaultMessage->setPlainText(TDefaultMessages(FMessagesFile).DefaultText(FMessageID->currentText()));
}

void TfrmMessageDetails::LoadForm()
{
    // Selecting here changes the index and so also updates the default text through the signal.
    TfrmInnoBase::SelectComboText(FMessageID, MessageObj()->MessageID());
    SelectLanguage(MessageObj()->Language());
    // Called directly too, for when selecting the ID left the index unchanged and so emitted no
    // signal.
    ShowDefaultText();
    FCustomMessage->setPlainText(MessageToLines(MessageObj()->MessageText()));
    MarkMessageLoaded(*FCustomMessage->document());
}

void TfrmMessageDetails::ValidateForm(QStringList &AMessages)
{
    // Only the ID is required; an empty custom text or no language override is accepted.
    if (FMessageID->currentText().trimmed().isEmpty())
        AMessages.append(QStringLiteral("Please select a \"Message ID\""));
}

void TfrmMessageDetails::SaveForm()
{
    MessageObj()->SetMessageID(FMessageID->currentText());
    SaveMessageText(*FCustomMessage->document());
    MessageObj()->SetLanguage(cbLanguages()->currentText());
}

} // namespace varnook
