#include "prefs/AllOrNothingSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <optional>
#include <vector>

namespace varnook {

namespace {

bool WriteWhole(const QString &AFileName, const QByteArray &ABytes, QString *AError)
{
    QSaveFile file(AFileName);
    if (file.open(QIODevice::WriteOnly) && file.write(ABytes) == ABytes.size() && file.commit())
        return true;
    if (AError)
        *AError = file.errorString();
    return false;
}

void SetError(QString *AError, const QString &AText)
{
    if (AError)
        *AError = AText;
}

} // namespace

void TAllOrNothingSave::Add(const QString &AFileName, const QByteArray &ABytes)
{
    m_entries.append({AFileName, ABytes});
}

bool TAllOrNothingSave::Commit(QString *AError)
{
    // What each target holds now, to put back; nothing for a file that does not exist yet.
    std::vector<std::optional<QByteArray>> old;
    for (const TEntry &entry : m_entries) {
        if (!QFileInfo(entry.FileName).isFile()) {
            old.emplace_back();
            continue;
        }
        QFile file(entry.FileName);
        if (!file.open(QIODevice::ReadOnly)) {
            SetError(AError, entry.FileName + QStringLiteral("\n\n") + file.errorString());
            return false;
        }
        old.emplace_back(file.readAll());
    }

    // Staging touches no target: a failure here leaves every file as it was.
    std::vector<std::unique_ptr<QSaveFile>> staged;
    for (const TEntry &entry : m_entries) {
        auto file = std::make_unique<QSaveFile>(entry.FileName);
        if (!file->open(QIODevice::WriteOnly) || file->write(entry.Bytes) != entry.Bytes.size()) {
            SetError(AError, entry.FileName + QStringLiteral("\n\n") + file->errorString());
            return false; // the staged files are discarded with their objects
        }
        staged.push_back(std::move(file));
    }

    if (m_beforeReplace)
        m_beforeReplace();

    for (size_t i = 0; i < staged.size(); ++i) {
        if (staged[i]->commit())
            continue;
        QString error = m_entries[qsizetype(i)].FileName + QStringLiteral("\n\n") + staged[i]->errorString();
        for (size_t done = i; done-- > 0;) {
            const QString &name = m_entries[qsizetype(done)].FileName;
            QString undoError;
            const bool undone = old[done] ? WriteWhole(name, *old[done], &undoError)
                                          : (QFile::remove(name) || !QFileInfo::exists(name));
            if (!undone)
                error += QStringLiteral("\n\n%1 could not be put back as it was. %2").arg(name, undoError);
        }
        SetError(AError, error);
        return false; // the later staged files are discarded with their objects
    }
    return true;
}

} // namespace varnook
