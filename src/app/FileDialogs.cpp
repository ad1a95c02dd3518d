/*
 * Shows the main window's open and save dialogs through QFileDialog, turning the program's
 * "name|pattern" filter strings into Qt's form.
 */
#include "app/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace varnook {

// "Scripts (*.iss)|*.iss|All Files (*.*)|*.*" gives "Scripts (*.iss);;All Files (*)": only the
// names at even places are kept, and a trailing name without a pattern is dropped.
QString QtFilter(const QString &AFilter)
{
    const QStringList parts = AFilter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        name.replace(QLatin1String("*.*"), QLatin1String("*"));
        filters << name;
    }
    return filters.join(QLatin1String(";;"));
}

QString TQtFileDialogs::GetOpenFileName(const QString &ATitle, const QString &ADir, const QString &AFilter)
{
    return QFileDialog::getOpenFileName(m_parent, ATitle, ADir, QtFilter(AFilter));
}

QStringList TQtFileDialogs::GetOpenFileNames(const QString &ATitle, const QString &ADir,
                                             const QString &AFilter)
{
    return QFileDialog::getOpenFileNames(m_parent, ATitle, ADir, QtFilter(AFilter));
}

QString TQtFileDialogs::GetSaveFileName(const QString &ATitle, const QString &ADir, const QString &AFilter,
                                        const QString &ADefaultSuffix)
{
    // Built as an object rather than a static call, so the default suffix and the overwrite option
    // can be set.
    QFileDialog dialog(m_parent, ATitle, ADir, QtFilter(AFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ADefaultSuffix);
    // The program asks about overwriting itself, with its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Empty when the user cancels or nothing is selected.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace varnook
