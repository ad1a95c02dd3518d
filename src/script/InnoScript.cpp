#include "script/InnoScript.h"

#include "script/ClipboardEntries.h"
#include "script/TextUtils.h"
#include "script/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <future>

namespace varnook {

TInnoScript::TInnoScript()
{
    FScript.SetOnChange([this] { ScriptChanged(); });
}

TInnoScript::~TInnoScript()
{
    // Nobody is to be told any more, and with the lines gone the lists have no links to drop.
    FScript.SetOnChange(nullptr);
    FScript.Clear();
}

void TInnoScript::ScriptChanged()
{
    if (FUpdating)
        return;
    FChanged = true;
    if (FOnChange)
        FOnChange(this);
}

void TInnoScript::New()
{
    FFilename.clear();
    FEncoding = TextEncoding::Utf8Bom;
    FScript.Clear();
    FScript.SetLineEnds({});
    FChanged = false;
}

static bool ReadScriptFile(const QString &fileName, DecodedText &decoded, QDateTime &time,
                           QString *errorString)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    decoded = DecodeText(bytes);
    // Text with a replacement character in place of bytes would save as other bytes.
    if (decoded.BadByte >= 0) {
        if (errorString)
            *errorString = UndecodableReason(decoded, bytes);
        return false;
    }
    time = QFileInfo(file).lastModified();
    return true;
}

bool TInnoScript::LoadFromFile(const QString &AFileName, QString *errorString, const TextReader &AOnTextRead)
{
    DecodedText decoded;
    QDateTime time;
    if (!ReadScriptFile(AFileName, decoded, time, nullptr) &&
        !ReadScriptFile(AFileName, decoded, time, errorString))
        return false;
    TLineEnds ends;
    QStringList lines;
    // Splitting a long text into lines costs about as much as a view takes to show it, and the
    // two only read the text, so the caller's view fills while another thread splits.
    constexpr qsizetype kSplitApart = 256 * 1024;
    if (AOnTextRead && decoded.Text.size() >= kSplitApart) {
        const QString &text = decoded.Text;
        auto split = std::async(std::launch::async, [&text, &ends] { return SplitLines(text, ends); });
        AOnTextRead(text);
        lines = split.get();
    } else {
        lines = SplitLines(decoded.Text, ends);
        if (AOnTextRead)
            AOnTextRead(decoded.Text);
    }
    FScript.BeginUpdate();
    FScript.Assign(lines);
    FScript.SetLineEnds(ends);
    FEncoding = decoded.Encoding;
    FFileDateTime = time;
    FFileSize = QFileInfo(AFileName).size();
    // Relative paths in the script resolve against its folder.
    QDir::setCurrent(QFileInfo(AFileName).absolutePath());
    FFilename = AFileName;
    FScriptDirs.Refresh();
    FScriptFiles.Refresh();
    FIcons.Refresh();
    FIniEntries.Refresh();
    FRegistryEntries.Refresh();
    FMessages.Refresh();
    FCustomMessages.Refresh();
    FComponents.Refresh();
    FTasks.Refresh();
    FTypes.Refresh();
    FInstallDeleteActions.Refresh();
    FInstallRunActions.Refresh();
    FUninstallDeleteActions.Refresh();
    FUpdating = true; // the batch's one notification is replaced by the one below
    FScript.EndUpdate();
    FUpdating = false;
    ScriptChanged();
    return true;
}

bool TInnoScript::SaveToFile(const QString &AFilename, QString *errorString)
{
    if (AFilename.isEmpty())
        return true;
    const QString text = FScript.Text();
    // A character the file's encoding cannot hold must not be lost: such a script is saved as
    // UTF-8 with a byte-order mark instead, which the compiler reads as well.
    const TextEncoding encoding = CanEncode(text, FEncoding) ? FEncoding : TextEncoding::Utf8Bom;
    const QByteArray bytes = EncodeText(text, encoding);
    if (!WriteWholeFile(AFilename, bytes, errorString))
        return false;
    FEncoding = encoding;
    FFilename = AFilename;
    const QFileInfo info(AFilename);
    if (info.exists()) {
        FFileDateTime = info.lastModified();
        FFileSize = info.size();
    }
    FChanged = false;
    return true;
}

bool TInnoScript::ModifiedSinceLoad() const
{
    const QFileInfo info(FFilename);
    if (FFilename.isEmpty() || !info.exists())
        return false;
    // A file put back from a backup may carry an older time, or the same one with other bytes.
    return qAbs(info.lastModified().msecsTo(FFileDateTime)) >= 1 || info.size() != FFileSize;
}

QString TInnoScript::FilePath() const
{
    if (FFilename.isEmpty())
        return QDir::separator();
    QString dir = QFileInfo(FFilename).path();
    if (!dir.endsWith(u'/') && !dir.endsWith(QDir::separator()))
        dir += QDir::separator();
    return dir;
}

void TInnoScript::DoCompileProgress(const void *Sender, const QString &AMsg, int AProgress, int AMax)
{
    if (FOnCompileProgress)
        FOnCompileProgress(Sender, AMsg, AProgress, AMax);
}

int TInnoScript::SectionStrings(QStringView ASection, TNumberedLines &AStrings) const
{
    return ExtractSection(ASection, FScript, AStrings);
}

bool TInnoScript::SectionExists(QStringView ASection) const
{
    TNumberedLines lines;
    return SectionStrings(ASection, lines) >= 0;
}

void TInnoScript::GetSections(TNumberedLines &ASections) const
{
    ASections.clear();
    for (int i = 0; i < FScript.Count(); ++i)
        if (IsSectionHeader(FScript[i]))
            ASections.append({Trim(FScript[i]), i + 1});
}

int TInnoScript::SectionIndexOfLine(int ALine) const
{
    int headers = 0;
    const int n = qMin(ALine, FScript.Count());
    for (int i = 0; i < n; ++i)
        if (IsSectionHeader(FScript[i]))
            ++headers;
    return headers - 1;
}

bool TInnoScript::LineInSection(int ALineNum, QStringView ASection) const
{
    TNumberedLines lines;
    SectionStrings(ASection, lines);
    for (const TNumberedLine &l : lines)
        if (l.Line == ALineNum)
            return true;
    return false;
}

void TInnoScript::ReplaceSection(QStringView ASection, QStringList ANewSection)
{
    RemoveBlankLines(ANewSection, true);
    TNumberedLines collected;
    int position = SectionStrings(ASection, collected);
    FScript.BeginUpdate();
    if (position < 0 && !ANewSection.isEmpty()) {
        bool hasText = false;
        for (int i = 0; i < FScript.Count() && !hasText; ++i)
            hasText = !TrimView(FScript[i]).isEmpty();
        if (hasText)
            FScript.Append(QString());
        FScript.Append(ASection.toString());
        position = FScript.Count() - 1;
    }
    if (!collected.isEmpty()) {
        std::vector<int> indices;
        indices.reserve(size_t(collected.size()));
        for (const TNumberedLine &l : collected)
            indices.push_back(l.Line - 1);
        FScript.DeleteLines(std::move(indices));
        position = collected.first().Line - 2;
    }
    if (!ANewSection.isEmpty()) {
        // The section ends with exactly one empty line.
        while (!ANewSection.isEmpty() && TrimView(ANewSection.last()).isEmpty())
            ANewSection.removeLast();
        if (!ANewSection.isEmpty())
            ANewSection.last() = TrimRightView(ANewSection.last()).toString();
        ANewSection.append(QString());
        FScript.InsertLines(position + 1, ANewSection);
    }
    FScript.EndUpdate();
}

void TInnoScript::RemoveEmptySections()
{
    const std::pair<const char16_t *, TInnoSectionList *> sections[] = {
        {u"[Files]", &FScriptFiles},   {u"[Messages]", &FMessages}, {u"[CustomMessages]", &FCustomMessages},
        {u"[Languages]", &FLanguages}, {u"[Types]", &FTypes},       {u"[Components]", &FComponents},
        {u"[Tasks]", &FTasks}};
    for (const auto &[header, list] : sections)
        if (list->Count() == 0)
            ReplaceSection(QStringView(header), {});
}

void TInnoScript::AddItem(const TInnoSectionListItem *AItem)
{
    AddItems({AItem});
}

void TInnoScript::AddItems(const QList<const TInnoSectionListItem *> &AItems)
{
    if (AItems.isEmpty())
        return;
    // Entries of one section go in together; the result is that of adding them one by one. One
    // by one, each addition trims the script's end, so an entry that landed last at its turn has
    // lost its trailing blanks; that entry is known before any line moves: it starts a section
    // that does not exist yet, or joins the section that then holds the script's last line.
    int lastText = FScript.Count() - 1;
    while (lastText >= 0 && TrimView(FScript[lastText]).isEmpty())
        --lastText;
    QStringList headers;
    QString tailHeader;
    bool appended = false;
    QList<QStringList> sectionLines;
    for (const TInnoSectionListItem *item : AItems) {
        const QString header = item->GetSectionHeader();
        qsizetype group = headers.indexOf(header);
        if (group < 0) {
            group = headers.size();
            headers.append(header);
            sectionLines.append(QStringList());
            TNumberedLines collected;
            const int headerIndex = SectionStrings(header, collected);
            int below = headerIndex;
            for (const TNumberedLine &l : collected)
                if (!TrimView(l.Text).isEmpty())
                    below = l.Line - 1;
            if (headerIndex < 0 || (!appended && below >= lastText))
                tailHeader = header;
            appended = appended || headerIndex < 0;
        }
        QString text = item->AsText();
        if (header == tailHeader)
            text = TrimRightView(text).toString();
        sectionLines[group].append(text);
    }
    FScript.BeginUpdate();
    for (qsizetype group = 0; group < headers.size(); ++group) {
        const QString &header = headers[group];
        QStringList lines = sectionLines[group];
        TNumberedLines collected;
        const int headerIndex = SectionStrings(header, collected);
        if (headerIndex < 0) {
            lines.prepend(header);
            lines.prepend(QString());
            FScript.InsertLines(FScript.Count(), lines);
            continue;
        }
        // Directly below the section's last non-blank line, so that a new entry neither lands
        // between the blank lines and the entries nor, when the header occurs twice, in the
        // section that stands between the two.
        int at = headerIndex + 1;
        for (const TNumberedLine &l : collected)
            if (!TrimView(l.Text).isEmpty())
                at = l.Line;
        FScript.InsertLines(at, lines);
    }
    FScript.TrimText();
    FScript.EndUpdate();
}

void TInnoScript::UpdateItem(const TInnoSectionListItem *AItem)
{
    const int line = FScript.IndexOfObject(AItem, AItem->Line());
    if (line >= 0)
        FScript.SetStrings(line, AItem->AsText());
}

void TInnoScript::DeleteItems(const QList<TInnoSectionListItem *> &AList)
{
    if (AList.isEmpty())
        return;
    const QSet<const TInnoSectionListItem *> doomed(AList.cbegin(), AList.cend());
    std::vector<int> indices;
    for (int i = 0; i < FScript.Count(); ++i)
        if (FScript.Objects(i) && doomed.contains(FScript.Objects(i)))
            indices.push_back(i);
    FScript.DeleteLines(std::move(indices));
}

bool TInnoScript::SwapItems(TInnoSectionListItem *AItem1, TInnoSectionListItem *AItem2)
{
    const int line1 = FScript.IndexOfObject(AItem1, AItem1->Line());
    const int line2 = FScript.IndexOfObject(AItem2, AItem2->Line());
    if (line1 < 0 || line2 < 0)
        return false;
    const int l = AItem1->Line();
    AItem1->SetLine(AItem2->Line());
    AItem2->SetLine(l);
    FScript.Exchange(line1, line2);
    return true;
}

int TInnoScript::LineFromScriptObj(const TInnoSectionListItem *AScriptObj) const
{
    return AScriptObj ? FScript.IndexOfObject(AScriptObj, AScriptObj->Line()) : -1;
}

void TInnoScript::PasteFromClipboard(QStringView ASection)
{
    if (FClipboardReader)
        PasteFromText(ASection, FClipboardReader());
}

void TInnoScript::PasteFromText(QStringView ASection, const QString &AText)
{
    std::vector<TItemPtr> entries;
    EntriesFromText(ASection, AText, entries);
    if (entries.empty())
        return;
    AddItems(entries);
}

void TInnoScript::AddItems(const std::vector<TItemPtr> &AItems)
{
    QList<const TInnoSectionListItem *> items;
    items.reserve(qsizetype(AItems.size()));
    for (const TItemPtr &entry : AItems)
        items.append(entry.get());
    AddItems(items);
}

namespace {

// What the include evaluation needs to know of this script.
class TDocumentIncludeContext : public IIncludeContext
{
public:
    explicit TDocumentIncludeContext(const TInnoScript &script) : m_script(script) {}
    QString ScriptFileName() const override { return m_script.Filename(); }
    QString CompilerDir() const override { return m_script.InnoSetupDir(); }

private:
    const TInnoScript &m_script;
};

} // namespace

void TInnoScript::GetIncludes(QList<TIncludeLine> &AIncludes) const
{
    varnook::GetIncludes(FScript.Lines(), TDocumentIncludeContext(*this), AIncludes);
}

QString TInnoScript::IncludesFileFromLine(int ALine) const
{
    return varnook::IncludesFileFromLine(FScript.Lines(), TDocumentIncludeContext(*this), ALine);
}

void TInnoScript::RefreshAll()
{
    FScript.BeginUpdate();
    FMessages.Refresh();
    FCustomMessages.Refresh();
    FScriptFiles.Refresh();
    FLanguages.Refresh();
    FTypes.Refresh();
    FComponents.Refresh();
    FTasks.Refresh();
    FIcons.Refresh();
    FIniEntries.Refresh();
    FInstallRunActions.Refresh();
    FInstallDeleteActions.Refresh();
    FUninstallRunActions.Refresh();
    FUninstallDeleteActions.Refresh();
    FScript.EndUpdate();
}

void TInnoScript::ConvertFilePaths(bool AAbsolute)
{
    const QString dir = QFileInfo(FFilename).absolutePath();
    const TWineDrives drives = TWineDrives::ForUser();
    FScript.BeginUpdate();
    for (int i = 0; i < FScriptFiles.Count(); ++i)
        FScriptFiles.Items(i)->ConvertFilePath(AAbsolute, dir, drives);
    FScript.EndUpdate();
}

} // namespace varnook
