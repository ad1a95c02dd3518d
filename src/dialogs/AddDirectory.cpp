/*
 * Builds a modal dialog of three check boxes and a wildcard edit, preset to add the folder, its
 * sub folders and their files matching *.*. Ask creates the dialog on the stack, runs it with exec
 * and reads Options only after OK, so a cancelled dialog never yields half-chosen options. Options
 * reads the widgets directly, so it returns whatever they hold at the moment it is called.
 */
#include "dialogs/AddDirectory.h"

#include "controls/InnoBaseForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnook {

// FBase is parented to the dialog, so Qt deletes it with the dialog; it installs the edit menus
// once the fields exist.
TfrmAddDirectory::TfrmAddDirectory(QWidget *AParent) : QDialog(AParent), FBase(new TfrmInnoBase(this))
{
    setObjectName(QStringLiteral("frmAddDirectory"));
    setWindowTitle(QStringLiteral("Add Directories"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Directory Options"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    auto *subtitle = new QLabel(QStringLiteral("Add Directory Options"), this);
    subtitle->setObjectName(QStringLiteral("lblSubTitle"));
    subtitle->setIndent(12);
    layout->addWidget(subtitle);

    auto *group = new QGroupBox(this);
    auto *form = new QFormLayout(group);
    FAddDirs = new QCheckBox(group);
    FAddDirs->setObjectName(QStringLiteral("cbAddDirs"));
    FAddSubDirs = new QCheckBox(group);
    FAddSubDirs->setObjectName(QStringLiteral("cbAddSubDirs"));
    FAddFiles = new QCheckBox(group);
    FAddFiles->setObjectName(QStringLiteral("cbAddFiles"));
    // Accepting without touching anything therefore adds the folder, its sub folders and its
    // files.
    for (QCheckBox *box : {FAddDirs, FAddSubDirs, FAddFiles})
        box->setChecked(true);
    FWildcard = new QLineEdit(QStringLiteral("*.*"), group);
    FWildcard->setObjectName(QStringLiteral("edtWildcard"));
    form->addRow(QStringLiteral("Add directory:"), FAddDirs);
    form->addRow(QStringLiteral("Add sub directories:"), FAddSubDirs);
    form->addRow(QStringLiteral("Add files:"), FAddFiles);
    form->addRow(QStringLiteral("Wildcard:"), FWildcard);
    layout->addWidget(group);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    FBase->InstallEditMenus();
}

TAddDirectoryOptions TfrmAddDirectory::Options() const
{
    TAddDirectoryOptions options;
    options.AddDirs = FAddDirs->isChecked();
    options.AddSubDirs = FAddSubDirs->isChecked();
    options.AddFiles = FAddFiles->isChecked();
    // Trimmed before the empty test, so a blank or spaces-only wildcard becomes *.*, e.g. "  "
    // gives "" and then "*.*", while " *.txt " gives "*.txt".
    options.Wildcard = FWildcard->text().trimmed();
    if (options.Wildcard.isEmpty())
        options.Wildcard = QStringLiteral("*.*");
    return options;
}

std::optional<TAddDirectoryOptions> TfrmAddDirectory::Ask(QWidget *AParent)
{
    TfrmAddDirectory dialog(AParent);
    // exec blocks until the dialog closes; Cancel, Esc or the close button all give something
    // other than Accepted and so no options.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Options();
}

} // namespace varnook
