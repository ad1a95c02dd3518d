#pragma once
// The include files opened beside the script: each with its own editor pane, read and saved
// exactly as scripts are (encoding, line ends and final line break kept).

#include "editor/Qsci.h"
#include "script/TextCodec.h"
#include "script/TextFile.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

namespace varnook {

class TInnoIncludeFile : public QObject
{
    Q_OBJECT
public:
    TInnoIncludeFile();
    ~TInnoIncludeFile() override;

    // The pane has no parent until its tab is first shown; the file frees it either way.
    QsciScintilla *SynEdit() const { return FSynEdit; }
    const QString &Filename() const { return FFilename; }
    bool Changed() const { return FChanged; }
    void SetChanged(bool AChanged) { FChanged = AChanged; }
    TextEncoding Encoding() const { return FEncoding; }
    const QDateTime &ModifiedDate() const { return FModifiedDate; }
    // Whether APath names this file, through whatever links or relative parts.
    bool IsFile(const QString &APath) const;

    // Reads the file into the pane; on failure (reason in AError) nothing changes. A freshly read
    // file is unchanged and has no undo history.
    bool SetFilename(const QString &AFilename, QString *AError = nullptr);
    // Writes the pane to the file; on failure the file on disk and the Changed flag stay.
    bool Save(QString *AError = nullptr);
    bool Reload(QString *AError = nullptr) { return SetFilename(FFilename, AError); }
    // The file is there and its time or size is not what it was when last read or saved here: a
    // file put back from a backup or an archive is older, not newer, and is still another file.
    bool ModifiedExternally() const;
    // The user kept the text here over the file on disk: not offered again for reloading until
    // the file changes once more. Saving it still asks before overwriting that file.
    void DeclineReload() { FDeclinedStamp = TFileStamp::Of(FFilename); }
    bool ReloadDeclined() const
    {
        return FDeclinedStamp.Size >= 0 && FDeclinedStamp == TFileStamp::Of(FFilename);
    }

private:
    QPointer<QsciScintilla> FSynEdit; // the window may free it first, with the page it sits on
    QString FFilename;
    bool FChanged = false;
    bool FLoading = false;
    QDateTime FModifiedDate;
    qint64 FFileSize = -1;
    TFileStamp FDeclinedStamp;
    TextEncoding FEncoding = TextEncoding::Utf8Bom;
};

class TInnoIncludeFileList
{
public:
    int Count() const { return int(FItems.size()); }
    TInnoIncludeFile *Items(int AIndex) const { return FItems[size_t(AIndex)].get(); }
    // The element open for this file, or a new one that read the file; null (reason in AError)
    // when a new file cannot be read.
    TInnoIncludeFile *AddInclude(const QString &AFilename, QString *AError = nullptr);
    // The element open for this file, however the path reaches it (links, "..", another
    // spelling): one file has one buffer, or saving one would overwrite the other's edits.
    int IndexOfInclude(const QString &AFilename) const;
    void Delete(int AIndex);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TInnoIncludeFile>> FItems;
};

} // namespace varnook
