#pragma once
// Writes several files as one change: every file gets its new bytes, or every file keeps its old
// ones. Files that belong together (the two highlighter colour files) must never be left half
// saved, as a dialog that stays open after a failed save would otherwise suggest nothing changed.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace varnook {

class TAllOrNothingSave
{
public:
    void Add(const QString &AFileName, const QByteArray &ABytes);

    // Stages every file beside its target, then puts them in place one by one. When one cannot
    // be put in place, the files already replaced get their old bytes back (or are removed when
    // they did not exist). False with the reason when nothing was saved.
    bool Commit(QString *AError = nullptr);

    // Runs after every file is staged and before the first is put in place: where another
    // program could change the disk under the save.
    void SetBeforeReplace(std::function<void()> AHook) { m_beforeReplace = std::move(AHook); }

private:
    struct TEntry
    {
        QString FileName;
        QByteArray Bytes;
    };
    QList<TEntry> m_entries;
    std::function<void()> m_beforeReplace;
};

} // namespace varnook
