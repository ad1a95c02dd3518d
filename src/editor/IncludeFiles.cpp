/*
 * Keeps each include file in its own editor pane and tracks whether its text changed or the file
 * on disk moved on. SetFilename reads the file, picks the pane's line end from the first line
 * break, and loads the text while change tracking is held off. It then clears the undo history and
 * the changed flag. Save writes in the encoding that was read and refreshes the time and size that
 * ModifiedExternally compares against. The list looks files up through SameFile, so AddInclude
 * returns an open element instead of reading a file twice.
 */
#include "editor/IncludeFiles.h"

#include "editor/EditorPane.h"
#include "editor/TokenizerLexer.h"
#include "script/TextFile.h"

#include <QFileInfo>

namespace varnook {

TInnoIncludeFile::TInnoIncludeFile() : FSynEdit(new TEditorPane)
{
    FSynEdit->setObjectName(QStringLiteral("SynEditInclude"));
    // Set before any text: a lexer set afterwards restyles the whole file at once.
    FSynEdit->setLexer(new TInnoScriptLexer(FSynEdit));
    // FLoading, set around setText in SetFilename, keeps the load itself from marking the file
    // changed.
    connect(FSynEdit, &QsciScintilla::textChanged, this, [this] {
        if (!FLoading)
            FChanged = true;
    });
}

TInnoIncludeFile::~TInnoIncludeFile()
{
    delete FSynEdit;
}

bool TInnoIncludeFile::SetFilename(const QString &AFilename, QString *AError)
{
    TTextFileContent content;
    if (!ReadTextFile(AFilename, content, AError))
        return false;
    FFilename = AFilename;
    FEncoding = content.Decoded.Encoding;
    FModifiedDate = content.Modified;
    FFileSize = QFileInfo(AFilename).size();
    const QString &text = content.Decoded.Text;
    // New lines typed in the pane take the file's own line end.
    const qsizetype lf = text.indexOf(u'\n');
    // "\r\n" at the first break gives Windows; any other first "\n", even at position 0, gives
    // Unix; text with no break gives Windows.
    FSynEdit->setEolMode(lf > 0 && text[lf - 1] == u'\r' ? QsciScintilla::EolWindows
                         : lf >= 0                       ? QsciScintilla::EolUnix
                                                         : QsciScintilla::EolWindows);
    FLoading = true;
    FSynEdit->setText(text);
    FLoading = false;
    // Emptied after the load so undo cannot step back into the previous file's text.
    FSynEdit->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    FChanged = false;
    FDeclinedStamp = {};
    return true;
}

bool TInnoIncludeFile::Save(QString *AError)
{
    QDateTime saved;
    if (!WriteTextFile(FFilename, FSynEdit->text(), FEncoding, &saved, AError))
        return false;
    FModifiedDate = saved;
    FFileSize = QFileInfo(FFilename).size();
    FChanged = false;
    return true;
}

bool TInnoIncludeFile::ModifiedExternally() const
{
    const QFileInfo info(FFilename);
    return info.isFile() && (info.lastModified() != FModifiedDate || info.size() != FFileSize);
}

bool TInnoIncludeFile::IsFile(const QString &APath) const
{
    return SameFile(FFilename, APath);
}

TInnoIncludeFile *TInnoIncludeFileList::AddInclude(const QString &AFilename, QString *AError)
{
    const int index = IndexOfInclude(AFilename);
    if (index >= 0)
        return Items(index);
    auto file = std::make_unique<TInnoIncludeFile>();
    // On a failed read the new element is dropped and the list stays as it was.
    if (!file->SetFilename(AFilename, AError))
        return nullptr;
    FItems.push_back(std::move(file));
    return FItems.back().get();
}

int TInnoIncludeFileList::IndexOfInclude(const QString &AFilename) const
{
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i]->IsFile(AFilename))
            return int(i);
    }
    return -1;
}

void TInnoIncludeFileList::Delete(int AIndex)
{
    // An index outside 0..Count()-1 is ignored.
    if (AIndex >= 0 && AIndex < Count())
        FItems.erase(FItems.begin() + AIndex);
}

} // namespace varnook
