/*
 * Builds the "Details" group of a name and a description field on a form layout, and checks both
 * fields for a value; callers add their own rows to Form below the two.
 */
#include "dialogs/NameDescriptionGroup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace varnook {

TNameDescriptionGroup NewNameDescriptionGroup(QWidget *AParent)
{
    TNameDescriptionGroup result;
    result.Group = new QGroupBox(QStringLiteral("Details"), AParent);
    result.Form = new QFormLayout(result.Group);
    result.Name = new QLineEdit(result.Group);
    result.Name->setObjectName(QStringLiteral("edtName"));
    result.Form->addRow(QStringLiteral("Name:"), result.Name);
    result.Description = new QLineEdit(result.Group);
    result.Description->setObjectName(QStringLiteral("edtDescription"));
    result.Form->addRow(QStringLiteral("Description:"), result.Description);
    return result;
}

void ValidateNameDescription(const QLineEdit *AName, const QLineEdit *ADescription, const QString &AKind,
                             QStringList &AMessages)
{
    // A value of only blanks counts as empty, so "  " gets the message too; the name is checked
    // before the description, so the messages come in that order.
    if (AName->text().trimmed().isEmpty())
        AMessages.append(QStringLiteral("Please enter a %1 \"Name\" value").arg(AKind));
    if (ADescription->text().trimmed().isEmpty())
        AMessages.append(QStringLiteral("Please enter a %1 \"Description\" value").arg(AKind));
}

} // namespace varnook
