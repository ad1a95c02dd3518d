#pragma once
// The open and save dialogs of the main window, behind an interface so tests can answer them.

#include <QString>
#include <QStringList>

class QWidget;

namespace varnook {

class IFileDialogs
{
public:
    virtual ~IFileDialogs() = default;
    // Empty when the user cancels. AFilter is in the "Name (*.ext)|*.ext|..." form.
    virtual QString GetOpenFileName(const QString &ATitle, const QString &ADir, const QString &AFilter) = 0;
    virtual QString GetSaveFileName(const QString &ATitle, const QString &ADir, const QString &AFilter,
                                    const QString &ADefaultSuffix) = 0;
    // Several files at once; by default the one GetOpenFileName gives.
    virtual QStringList GetOpenFileNames(const QString &ATitle, const QString &ADir, const QString &AFilter)
    {
        const QString name = GetOpenFileName(ATitle, ADir, AFilter);
        return name.isEmpty() ? QStringList() : QStringList{name};
    }
};

class TQtFileDialogs final : public IFileDialogs
{
public:
    explicit TQtFileDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget *parent) { m_parent = parent; }
    QString GetOpenFileName(const QString &ATitle, const QString &ADir, const QString &AFilter) override;
    QStringList GetOpenFileNames(const QString &ATitle, const QString &ADir, const QString &AFilter) override;
    QString GetSaveFileName(const QString &ATitle, const QString &ADir, const QString &AFilter,
                            const QString &ADefaultSuffix) override;

private:
    QWidget *m_parent;
};

// "Inno Setup Scripts (*.iss)|*.iss|All Files (*.*)|*.*" as a Qt filter string.
QString QtFilter(const QString &AFilter);

} // namespace varnook
