#pragma once
// The "Details" group the type, component and task dialogs open with: the entry's name and
// description, both required.

#include <QString>
#include <QStringList>

class QFormLayout;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace varnook {

struct TNameDescriptionGroup
{
    QGroupBox *Group = nullptr;
    QFormLayout *Form = nullptr;      // more rows go below the two
    QLineEdit *Name = nullptr;        // "edtName"
    QLineEdit *Description = nullptr; // "edtDescription"
};

TNameDescriptionGroup NewNameDescriptionGroup(QWidget *AParent);

// Appends "Please enter a <AKind> "Name" value" (and the same for the description) for an empty
// field.
void ValidateNameDescription(const QLineEdit *AName, const QLineEdit *ADescription, const QString &AKind,
                             QStringList &AMessages);

} // namespace varnook
