#include "update/UpdateAvailableWindow.h"

#include "update/WebAddresses.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnook {

TfrmUpdateAvailable::TfrmUpdateAvailable(const QString &ACurrentVersion, const QString &ALatestVersion,
                                         std::function<void(const QString &)> AOpenPage, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUpdateAvailable"));
    setWindowTitle(QStringLiteral("Update"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Update Available"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("An Varnook update is available"), this));
    layout->addSpacing(8);

    auto *form = new QFormLayout;
    lblVersionCurrent = new QLabel(ACurrentVersion, this);
    lblVersionCurrent->setObjectName(QStringLiteral("lblVersionCurrent"));
    lblVersionLatest = new QLabel(ALatestVersion, this);
    lblVersionLatest->setObjectName(QStringLiteral("lblVersionLatest"));
    lblHistory = new QLabel(QStringLiteral("<a href=\"%1\">[Click here to view the changes/updates]</a>")
                                .arg(VersionHistoryAddress().toHtmlEscaped()),
                            this);
    lblHistory->setObjectName(QStringLiteral("lblHistory"));
    lblHistory->setTextFormat(Qt::RichText);
    lblHistory->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(lblHistory, &QLabel::linkActivated, this, [open = std::move(AOpenPage)](const QString &link) {
        if (open)
            open(link);
    });
    form->addRow(QStringLiteral("Your version:"), lblVersionCurrent);
    form->addRow(QStringLiteral("Latest version:"), lblVersionLatest);
    form->addRow(QStringLiteral("Version history:"), lblHistory);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace varnook
