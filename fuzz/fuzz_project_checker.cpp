// The live checker over a whole script and the files it includes. The input is the main script
// and any number of include files, separated by NUL bytes; an include names a file by any path,
// and the name picks one of the input's files (or none: an include that cannot be read), so
// includes reach each other, themselves and nothing at all. Whatever the text, every problem lies
// inside a line of a file the checker read, the list is sorted, and checking again after an edit
// that is undone finds what a fresh check finds.

#include "check/ProjectChecker.h"
#include "script/TextCodec.h"
#include "script/TextUtils.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

using namespace varnook;

namespace {

const QString kMain = QStringLiteral("/nonexistent-varnook/project/Main.iss");

struct TFiles
{
    QList<QStringList> Texts; // [0] the main script
    QHash<QString, QStringList> Served;

    std::optional<QStringList> Read(const QString &APath)
    {
        if (Texts.size() < 2)
            return std::nullopt;
        const size_t pick = qHash(QFileInfo(APath).fileName().toLower()) % size_t(Texts.size());
        if (pick == 0)
            return std::nullopt;
        Served.insert(APath, Texts[qsizetype(pick)]);
        return Texts[qsizetype(pick)];
    }
};

TProblemList Check(TFiles &AFiles, const QList<QStringList> &AVersions)
{
    TProjectChecker checker([&AFiles](const QString &APath) { return AFiles.Read(APath); });
    checker.SetCompilerDir(QStringLiteral("/nonexistent-varnook/compiler/"));
    checker.SetMainFile(kMain);
    for (const QStringList &lines : AVersions)
        checker.UpdateMain(lines);
    return checker.Problems();
}

void ExpectInside(const TProblemList &AProblems, const TFiles &AFiles)
{
    for (qsizetype i = 0; i < AProblems.size(); ++i) {
        const TProblem &p = AProblems[i];
        const QStringList *lines = p.File == kMain ? &AFiles.Texts[0] : nullptr;
        if (!lines && AFiles.Served.contains(p.File))
            lines = &*AFiles.Served.constFind(p.File);
        if (!lines)
            std::abort(); // a file the checker never read
        if (p.Line < 0 || (p.Line >= lines->size() && !(lines->isEmpty() && p.Line == 0)))
            std::abort();
        const qsizetype length = lines->isEmpty() ? 0 : (*lines)[p.Line].size();
        if (p.StartColumn < 0 || p.StartColumn > p.EndColumn || p.EndColumn > length)
            std::abort();
        if (p.Message.isEmpty())
            std::abort();
        // The main script first, then by file and line.
        if (i > 0) {
            const TProblem &q = AProblems[i - 1];
            const bool qMain = q.File == kMain;
            const bool pMain = p.File == kMain;
            if (pMain && !qMain)
                std::abort();
            if (pMain == qMain && q.File == p.File && q.Line > p.Line)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFiles files;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &part : bytes.split('\0'))
        files.Texts.append(SplitLines(DecodeText(part).Text));
    const QStringList &main = files.Texts[0];

    const TProblemList fresh = Check(files, {main});
    ExpectInside(fresh, files);

    // An edit and its undo: a line taken out, or one line repeated.
    if (!main.isEmpty()) {
        QStringList edited = main;
        const qsizetype at = qsizetype(size % size_t(main.size()));
        if (size % 2)
            edited.removeAt(at);
        else
            edited.insert(at, main[at]);
        TFiles again;
        again.Texts = files.Texts;
        const TProblemList undone = Check(again, {edited, main});
        if (undone != fresh)
            std::abort();
    }
    return 0;
}
