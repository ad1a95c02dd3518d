/*
 * Builds the About dialog: a logo column beside a text column with title, version, description,
 * two link labels and an Ok button. TLinkLabel draws plain label text in the palette's link
 * colour, underlines it while the mouse is over it, and turns a left click or an activation key
 * into a Clicked signal carrying its address. The dialog passes both labels' Clicked signals to
 * the AOpen callback it was given, so opening the address is left to the caller.
 */
#include "app/AboutBox.h"

#include "app/ApplicationSetup.h"

#include "controls/InnoBaseForm.h"
#include "controls/ProgramFolders.h"
#include "update/WebAddresses.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnook {

TLinkLabel::TLinkLabel(const QString &AText, QString AAddress, QWidget *parent)
    : QLabel(AText, parent), m_address(std::move(AAddress))
{
    setCursor(Qt::PointingHandCursor);
    // Tab focus lets keyboard users reach the label, which keyPressEvent needs before it can emit
    // Clicked.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(m_address);
    QPalette p = palette();
    // Copying the Link colour into WindowText makes ordinary label text look like a link without
    // using rich text.
    p.setColor(QPalette::WindowText, p.color(QPalette::Link));
    setPalette(p);
}

void TLinkLabel::SetUnderline(bool on)
{
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

void TLinkLabel::enterEvent(QEnterEvent *event)
{
    SetUnderline(true);
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent *event)
{
    SetUnderline(false);
    QLabel::leaveEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Testing the release point against rect() lets a user back out by dragging off the label
    // before letting go, as with buttons.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked(m_address);
    QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit Clicked(m_address);
        // The activation key is consumed here and not passed to QLabel.
        return;
    }
    QLabel::keyPressEvent(event);
}

TfrmAbout::TfrmAbout(std::function<void(const QString &)> AOpen, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    new TfrmInnoBase(this);

    auto *layout = new QHBoxLayout(this);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgLogo"));
    picture->setPixmap(ProgramIcon().pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    layout->addWidget(picture);

    auto *text = new QVBoxLayout;
    auto *title = new QLabel(QStringLiteral("About Varnook"), this);
    QFont bold = title->font();
    bold.setBold(true);
    // The title is 1.3 times the default point size; for example, 9 pt becomes 11.7 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    text->addWidget(title);
    lblVersion = new QLabel(QStringLiteral("Varnook v") + AppVersionText(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    text->addWidget(lblVersion);
    text->addWidget(new QLabel(QStringLiteral("An editor for Inno Setup scripts."), this));
    text->addSpacing(8);
    lblWebsite = new TLinkLabel(ProductWebSite(), ProductWebSite(), this);
    lblWebsite->setObjectName(QStringLiteral("lblWebsite"));
    lblSupport = new TLinkLabel(QStringLiteral("Support the Varnook Project"), DonationPageAddress(), this);
    lblSupport->setObjectName(QStringLiteral("lblSupport"));
    text->addWidget(lblWebsite);
    text->addWidget(lblSupport);
    for (TLinkLabel *link : {lblWebsite, lblSupport})
        connect(link, &TLinkLabel::Clicked, this, [AOpen](const QString &address) {
            // With an empty AOpen a click does nothing, instead of calling an empty std::function,
            // which would throw.
            if (AOpen)
                AOpen(address);
        });
    text->addStretch(1);
    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    text->addWidget(buttons);
    layout->addLayout(text, 1);
    // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace varnook
