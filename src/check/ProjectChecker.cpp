/*
 * Keeps a live check of a script and the include files it reaches, line by line, so that an edit
 * rechecks only what it can change. Each file holds its lines and, per line, the context the next
 * line starts with plus the facts CheckLine found. Register adds those facts to project-wide
 * totals (declared names, directives, unreadable includes), and Unregister takes them back before
 * a line is checked again, so the totals always match the lines held. Update finds the edited span
 * and rechecks onward while contexts differ; an #include line reads and checks its file on the way
 * through AfterInclude. Problems then walks the main file and the includes in path order, adding
 * duplicate directives, unknown names and missing [Setup] directives from the totals.
 */
#include "check/ProjectChecker.h"

#include "check/CompilerVersion.h"
#include "check/LineChecker.h"
#include "check/Suggestion.h"
#include "script/IncludePaths.h"
#include "script/ScriptPaths.h"
#include "script/SectionLists.h"
#include "script/TextCodec.h"
#include "script/TextUtils.h"
#include "script/vocabulary/SetupDirectives.h"
#include "script/vocabulary/SupportFunctions.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace varnook {

namespace {

// What the disk said about a file or folder when it was asked, to tell later whether it changed.
struct TDiskStamp
{
    QString Path;
    QDateTime Modified;
    qint64 Size = -1; // -1: not there
    friend bool operator==(const TDiskStamp &, const TDiskStamp &) = default;
};

// A path that does not exist keeps Size -1 and a null time, so two stamps of an absent path
// compare equal and a path that appears later reads as changed.
TDiskStamp StampOf(const QString &APath)
{
    const QFileInfo info(APath);
    TDiskStamp stamp;
    stamp.Path = APath;
    if (info.exists()) {
        stamp.Modified = info.lastModified();
        stamp.Size = info.size();
    }
    return stamp;
}

// Stats the path anew on every call and compares time, size and presence together.
bool Changed(const TDiskStamp &AStamp)
{
    return !(StampOf(AStamp.Path) == AStamp);
}

// A cached answer of JudgeSource for one base and source, with the folders whose stamps
// RefreshChangedFiles watches to drop it.
struct TSourceAnswer
{
    bool Exists = false;
    QStringList Folders; // the folders whose change may change the answer
};

// One per line of a file. Facts stays null when the line added nothing, and for a line joined to
// the next, which is checked with that next line.
struct TLineState
{
    TLineContext After; // the context of the next line
    std::unique_ptr<TLineFacts> Facts;
};

struct TFileState
{
    QString Path; // empty: the untitled main script
    QStringList Lines;
    std::vector<TLineState> States;
    TLineContext Start;
    bool Readable = true;
    QString ReadError;    // why it could not be read
    bool Missing = false; // it is not on the disk at all
    TDiskStamp Stamp;     // the file as it was read

    // A file with no lines ends in the context it starts with.
    TLineContext EndContext() const { return States.empty() ? Start : States.back().After; }
};

// Used only when no reader was given. It fails, with AError set, when the bytes cannot be read,
// hold a byte the decoder rejects, or decode to what looks binary; AMissing comes from
// ReadIncludeFileBytes alone.
std::optional<QStringList> ReadFromDisk(const QString &APath, QString &AError, bool &AMissing)
{
    QByteArray bytes;
    if (!ReadIncludeFileBytes(APath, bytes, AError, AMissing))
        return std::nullopt;
    const DecodedText decoded = DecodeText(bytes);
    if (decoded.BadByte >= 0) {
        AError = UndecodableReason(decoded, bytes);
        return std::nullopt;
    }
    if (LooksBinary(decoded.Text)) {
        AError = QStringLiteral("it holds binary data");
        return std::nullopt;
    }
    return SplitLines(decoded.Text);
}

// Set or not, what the compiler cannot do without.
constexpr const char *RequiredDirectives[] = {"AppName"};

// These give the kind's word and section for ReferenceProblem's message; the empty string after
// each switch is reached only by a value outside the enum.
const char *KindWord(TNameKind AKind)
{
    switch (AKind) {
    case TNameKind::Component:
        return "component";
    case TNameKind::Task:
        return "task";
    case TNameKind::Language:
        return "language";
    case TNameKind::Type:
        return "type";
    case TNameKind::Function:
        return "function";
    }
    return "";
}

const char *KindSection(TNameKind AKind)
{
    switch (AKind) {
    case TNameKind::Component:
        return "[Components]";
    case TNameKind::Task:
        return "[Tasks]";
    case TNameKind::Language:
        return "[Languages]";
    case TNameKind::Type:
        return "[Types]";
    case TNameKind::Function:
        return "[Code]";
    }
    return "";
}

} // namespace

// All the checker's data and steps; the public methods of TProjectChecker only choose which steps
// to run.
struct TProjectChecker::TState
{
    // When empty, include files are read from the disk by ReadFromDisk.
    TFileReader Reader;
    QString CompilerDir;
    QString MainFile;
    std::unique_ptr<TFileState> Main = std::make_unique<TFileState>();
    // Include files reached from the main script, by path.
    std::map<QString, std::unique_ptr<TFileState>> Includes;
    // Editor text of open files by absolute path; ReadInclude prefers it to the reader and the
    // disk, and RefreshChangedFiles does not watch their stamps.
    QHash<QString, QStringList> OpenFiles;
    // Include files being checked right now: a file that includes itself stops here.
    QSet<QString> Entered;

    // What all lines together declare: how many lines declare each name, and how many
    // declarations the preprocessor decides.
    std::array<QHash<QString, int>, NameKindCount> Declared;
    // A declaration with an empty name counts here; while a kind's count is above zero, IsUnknown
    // reports no reference of that kind.
    std::array<int, NameKindCount> Undecided{};
    // Lines setting each [Setup] directive, keyed by its index in SetupDirectives();
    // MaybeDirectiveCounts does the same for lines that may set one.
    QHash<int, int> DirectiveCounts;
    QHash<int, int> MaybeDirectiveCounts;
    int UnknownDirectiveLines = 0;
    int SetupHeaders = 0;
    // The number of directives set on two or more lines, so Collect can skip the duplicate check
    // when it is zero.
    int RepeatedDirectives = 0;
    int UnreadableIncludes = 0;

    // Raised by Register for an #include or SourceDir line on either sign, so removing such a line
    // also prompts AfterUpdate's follow-up.
    bool IncludesTouched = false;
    bool SourceDirTouched = false;
    QString SourceBase; // the folder relative sources are taken against; empty: not known
    QHash<QString, TSourceAnswer> SourceAnswers;
    // FullCheck puts it into the main file's start context for VER.
    qint64 CompilerVersion = AssumedCompilerVersion;
    // It keeps folder listings, so it is replaced whenever the disk may have changed.
    TScriptPathResolver Resolver;

    // ---- registration of what lines add to the whole ---------------------------------

    void Register(const TLineFacts &AFacts, int ASign)
    {
        for (const TNameDecl &decl : AFacts.Declarations) {
            if (decl.Name.isEmpty()) {
                Undecided[std::size_t(decl.Kind)] += ASign;
                continue;
            }
            QHash<QString, int> &counts = Declared[std::size_t(decl.Kind)];
            // The subscript inserts a missing name at 0 before adding, so a first declaration
            // gives 1.
            const int now = (counts[decl.Name] += ASign);
            if (now <= 0)
                counts.remove(decl.Name);
        }
        if (AFacts.Directive >= 0) {
            int &count = DirectiveCounts[AFacts.Directive];
            const int before = count;
            count += ASign;
            // Only a crossing between 1 and 2 (either way) changes the number of repeated
            // directives.
            if (before < 2 && count >= 2)
                ++RepeatedDirectives;
            else if (before >= 2 && count < 2)
                --RepeatedDirectives;
            if (count <= 0)
                DirectiveCounts.remove(AFacts.Directive);
        }
        if (AFacts.MaybeDirective >= 0) {
            const int now = (MaybeDirectiveCounts[AFacts.MaybeDirective] += ASign);
            if (now <= 0)
                MaybeDirectiveCounts.remove(AFacts.MaybeDirective);
        }
        UnknownDirectiveLines += AFacts.UnknownDirective ? ASign : 0;
        SetupHeaders += AFacts.SetupHeader ? ASign : 0;
        if (!AFacts.Include.isEmpty())
            IncludesTouched = true;
        if (AFacts.IncludeUnread)
            UnreadableIncludes += ASign;
        if (!AFacts.SourceDirValue.isEmpty())
            SourceDirTouched = true;
    }

    void Unregister(TLineState &ALine)
    {
        // Facts is reset afterwards, so a second call on the same line takes nothing back twice.
        if (ALine.Facts)
            Register(*ALine.Facts, -1);
        ALine.Facts.reset();
    }

    void UnregisterFile(TFileState &AFile)
    {
        for (TLineState &line : AFile.States)
            Unregister(line);
    }

    // ---- sources ----------------------------------------------------------------------

    std::optional<bool> JudgeSource(const QString &ASource)
    {
        // Returns nullopt when there is nothing to judge against: a "compiler:" source with no
        // compiler folder, or a relative source while SourceBase is not known.
        QString source = ASource;
        QString base = SourceBase;
        if (StartsText(u"compiler:", source)) {
            if (CompilerDir.isEmpty())
                return std::nullopt;
            base = CompilerDir;
            // Drops the nine characters of "compiler:" so the rest is taken against the compiler
            // folder.
            source = source.mid(9);
        }
        if (base.isEmpty() && !IsScriptPathAbsolute(source))
            return std::nullopt;
        // The answer for a path is kept: a keystroke elsewhere never asks the disk again.
        const QString key = base + u'\n' + source;
        // The key joins base and source with a newline, so a new compiler folder or SourceBase
        // leads to new keys rather than stale answers.
        const auto known = SourceAnswers.constFind(key);
        if (known != SourceAnswers.cend())
            return known->Exists;
        // An absolute source with no base is resolved against the root folder.
        const QString folder = base.isEmpty() ? QDir::rootPath() : base;
        TSourceAnswer answer;
        answer.Exists = FileSourceExists(source, folder, Resolver);
        // The folders are those of the expanded path, so RefreshChangedFiles drops this answer
        // when one of them changes.
        answer.Folders = StampFolders(ExpandScriptPath(source, folder));
        SourceAnswers.insert(key, answer);
        return answer.Exists;
    }

    // The folders asked about, each stat'ed once however many sources lie in it.
    QHash<QString, TDiskStamp> FolderStamps;

    // A folder answers whether a file in it exists: its time changes when a file comes or goes.
    // Where the folder itself is missing, the nearest folder above that exists stands for it.
    QStringList StampFolders(const QString &AFile)
    {
        QStringList folders;
        QString folder = QFileInfo(AFile).absolutePath();
        // At most 64 levels are walked; the walk stops at the first folder that exists or at the
        // root, where absolutePath gives the folder back. E.g. for /a/b/c/f.txt with only /a
        // there, the list is /a/b/c, /a/b, /a.
        for (int guard = 0; guard < 64; ++guard) {
            folders.append(folder);
            auto known = FolderStamps.find(folder);
            if (known == FolderStamps.end())
                known = FolderStamps.insert(folder, StampOf(folder));
            // Size -1 marks a folder that is not there, so the walk goes on upward.
            if (known->Size >= 0)
                break;
            const QString up = QFileInfo(folder).absolutePath();
            if (up == folder)
                break;
            folder = up;
        }
        return folders;
    }

    // Uses the SourceDir value of the last main-script line holding one. No main file gives no
    // base; no value gives the script's folder; a value holding "{" gives no base, so relative
    // sources go unjudged.
    QString ComputeSourceBase() const
    {
        if (MainFile.isEmpty())
            return {};
        const QString scriptDir = QFileInfo(MainFile).absolutePath();
        QString sourceDir;
        for (const TLineState &line : Main->States)
            if (line.Facts && !line.Facts->SourceDirValue.isEmpty())
                sourceDir = line.Facts->SourceDirValue;
        if (sourceDir.isEmpty())
            return scriptDir;
        if (sourceDir.contains(u'{'))
            return {};
        return ExpandScriptPath(sourceDir, scriptDir);
    }

    // ---- includes -----------------------------------------------------------------------

    // Where each include argument led, so that only a changed #include line asks the disk.
    mutable QHash<QString, QString> IncludePaths;

    // Cached per written argument; the cache is cleared whenever the main file, the compiler
    // folder or the disk may have changed, as the answer depends on them.
    QString ResolveInclude(const QString &AArgument) const
    {
        const auto known = IncludePaths.constFind(AArgument);
        if (known != IncludePaths.cend())
            return *known;
        return *IncludePaths.insert(AArgument, ResolveIncludeNow(AArgument));
    }

    // An argument holding "{#" depends on the preprocessor and is left unresolved. The argument is
    // parsed by GetIncludes as a one-line script, so it is read as any #include would be. An
    // existing file comes back absolute; a missing one still gets its expanded path, so it can be
    // reported as unreadable.
    QString ResolveIncludeNow(const QString &AArgument) const
    {
        if (AArgument.contains(QLatin1String("{#")))
            return {};
        // An untitled script's relative includes resolve against nothing: they are not judged.
        const TFileIncludeContext context(MainFile, CompilerDir, QString());
        QList<TIncludeLine> includes;
        GetIncludes({QStringLiteral("#include ") + AArgument}, context, includes);
        if (includes.isEmpty())
            return {};
        const QString resolved = ResolveScriptPath(includes.first().Path, context.CurrentDir());
        if (!resolved.isEmpty())
            return QFileInfo(resolved).absoluteFilePath();
        // A file that is not there still has a place, where the compiler will look in vain.
        const QString written = includes.first().Path;
        if (written.isEmpty() || written.contains(u'{') || (MainFile.isEmpty() && !IsScriptPathAbsolute(written)))
            return {};
        return ExpandScriptPath(written, context.CurrentDir());
    }

    // Open editor text wins over the reader and the disk; a reader's failure sets only AError and
    // leaves AMissing false.
    std::optional<QStringList> ReadInclude(const QString &APath, QString &AError, bool &AMissing) const
    {
        AMissing = false;
        const auto open = OpenFiles.constFind(APath);
        if (open != OpenFiles.cend())
            return *open;
        if (!Reader)
            return ReadFromDisk(APath, AError, AMissing);
        std::optional<QStringList> lines = Reader(APath);
        if (!lines)
            AError = QStringLiteral("it cannot be read");
        return lines;
    }

    std::optional<QStringList> ReadInclude(const QString &APath) const
    {
        QString error;
        bool missing = false;
        return ReadInclude(APath, error, missing);
    }

    // The context after an #include line: the section unchanged when the file leaves it so,
    // uncertain otherwise (an unreadable file, or one that switches sections); the names the file
    // defines count from here on.
    TLineContext AfterInclude(const QString &AArgument, const TLineContext &AContext)
    {
        // The uncertain context also forgets every name's definition, since the file may have
        // changed any of them.
        TLineContext uncertain = AContext;
        uncertain.Section = TLineContext::UncertainSection;
        ForgetPpDefines(uncertain.Pp);
        const QString path = ResolveInclude(AArgument);
        // A path that cannot be told, or a file already being checked further up (an include
        // loop), gives the uncertain context without reading anything.
        if (path.isEmpty() || Entered.contains(path))
            return uncertain;
        TLineContext start = AContext;
        start.Depth = 0;
        auto found = Includes.find(path);
        // First time reached: the file is stamped, read and stored, even when unreadable, so that
        // AddIncludeProblem and IncludeRead find it with Readable false.
        if (found == Includes.end()) {
            auto file = std::make_unique<TFileState>();
            file->Path = path;
            file->Start = start;
            file->Stamp = StampOf(path);
            const std::optional<QStringList> lines = ReadInclude(path, file->ReadError, file->Missing);
            file->Readable = lines.has_value();
            TFileState &ref = *file;
            found = Includes.emplace(path, std::move(file)).first;
            if (lines) {
                // Entered marks the file while its lines are checked, so an #include of itself
                // inside it stops at the loop test above.
                Entered.insert(path);
                Update(ref, *lines);
                Entered.remove(path);
            }
        } else if (!(found->second->Start == start)) {
            // What the preprocessor knows where the file is included changed: its lines may mean
            // something else now.
            TFileState &file = *found->second;
            file.Start = start;
            Entered.insert(path);
            CheckAll(file);
            Entered.remove(path);
        }
        const TFileState &file = *found->second;
        if (!file.Readable)
            return uncertain;
        const TLineContext end = file.EndContext();
        // The includer's own context comes back when the file ends in the section it started in;
        // otherwise the section becomes uncertain. Either way the includer's open #if blocks are
        // kept and only the defines are taken from the file's end.
        TLineContext after = end.Section == file.Start.Section ? AContext : uncertain;
        // Blocks the file leaves open are its own mistake; the names it defines are everyone's.
        after.Pp.Defines = end.Pp.Defines;
        return after;
    }

    // Rechecks only lines whose check asked the disk, each with the context stored before it,
    // without going on to the lines after them.
    void RecheckDiskLines(TFileState &AFile)
    {
        for (std::size_t i = 0; i < AFile.States.size(); ++i) {
            const TLineFacts *facts = AFile.States[i].Facts.get();
            if (!facts || !facts->AskedDisk)
                continue;
            TLineContext context = i == 0 ? AFile.Start : AFile.States[i - 1].After;
            CheckAt(AFile, i, context);
        }
    }

    // Rechecks every line from Start, carrying the context through; #include lines check their
    // files again on the way.
    void CheckAll(TFileState &AFile)
    {
        TLineContext context = AFile.Start;
        for (std::size_t i = 0; i < AFile.States.size(); ++i)
            CheckAt(AFile, i, context);
    }

    // An include file the compiler will not be able to read either: on its #include line.
    void AddIncludeProblem(TLineFacts &AFacts, const TLineContext &AContext) const
    {
        // Only a file that was reached and found unreadable is reported: an error where the
        // #include line is kept for sure, a warning where the preprocessor drops it or may.
        const auto found = Includes.find(ResolveInclude(AFacts.Include));
        if (found == Includes.end() || found->second->Readable)
            return;
        const TFileState &file = *found->second;
        TProblem problem;
        problem.Severity =
            AContext.Pp.Region() == TPpRegion::Kept ? TProblemSeverity::Error : TProblemSeverity::Warning;
        problem.Message = QStringLiteral("The include file \"%1\" cannot be read: %2")
                              .arg(QDir::toNativeSeparators(file.Path), file.ReadError);
        // MissingFile lets the Problems list set apart files an unbuilt checkout lacks from
        // unreadable ones.
        problem.Kind = file.Missing ? TProblemKind::MissingFile : TProblemKind::Text;
        AFacts.Problems.append(problem);
    }

    bool IncludeRead(const QString &AArgument) const
    {
        const auto found = Includes.find(ResolveInclude(AArgument));
        return found != Includes.end() && found->second->Readable;
    }

    // ---- checking -----------------------------------------------------------------------

    void CheckAt(TFileState &AFile, std::size_t AIndex, TLineContext &AContext)
    {
        // The old facts are taken back first, so the totals never hold two checks of one line.
        TLineState &state = AFile.States[AIndex];
        Unregister(state);
        const QString &line = AFile.Lines[qsizetype(AIndex)];
        // Outside [Code], a line that continues is not checked alone: it keeps no facts, and
        // Continues makes the next line check the joined run.
        if (AContext.Section != TLineContext::CodeSection && ContinuesOnNextLine(line)) {
            // Checked with the line it is joined to.
            AContext.Continues = true;
            state.After = AContext;
            return;
        }
        auto facts = std::make_unique<TLineFacts>();
        // The judge flags the facts when the line asks the disk, which is what RecheckDiskLines
        // looks for.
        TLineFacts *asking = facts.get();
        const auto judge = [this, asking](const QString &ASource) {
            asking->AskedDisk = true;
            return JudgeSource(ASource);
        };
        if (AContext.Continues) {
            AContext.Continues = false;
            CheckJoined(AFile, AIndex, AContext, judge, *facts);
        } else {
            CheckLine(line, AContext, judge, *facts);
        }
        if (!facts->Include.isEmpty()) {
            AContext = AfterInclude(facts->Include, AContext);
            // An include that leaves the section uncertain and whose file was not read counts
            // toward UnreadableIncludes, which quiets unknown-name and missing-directive reports.
            facts->IncludeUnread =
                AContext.Section == TLineContext::UncertainSection && !IncludeRead(facts->Include);
            AddIncludeProblem(*facts, AContext);
        }
        // Lines of an include file are no duplicates of the main script's directives for sure:
        // the file may stand inside a conditional block there.
        if (&AFile != Main.get() && AFile.Start.Pp.Region() != TPpRegion::Kept)
            facts->Directive = -1;
        state.After = AContext;
        // Only lines with something to add keep facts; the rest stay null for Collect to skip.
        if (!facts->IsEmpty()) {
            Register(*facts, +1);
            state.Facts = std::move(facts);
        }
    }

    // Checks the line at ALast together with the lines before it that end in " \", and puts
    // each problem on the physical line it points into.
    static void CheckJoined(const TFileState &AFile, std::size_t ALast, TLineContext &AContext,
                            const TSourceJudge &AJudge, TLineFacts &AFacts)
    {
        // Walks back to the first line of the run of continuing lines.
        std::size_t first = ALast;
        while (first > 0 && ContinuesOnNextLine(AFile.Lines[qsizetype(first - 1)]))
            --first;
        QString joined;
        QList<int> offsets;
        // Each earlier line has trailing space trimmed and its last character, the continuation
        // mark, cut; offsets[k] is where line first+k starts in the joined text. E.g. "a \" and
        // "b" join to "a b", with offsets 0 and 2.
        for (std::size_t i = first; i < ALast; ++i) {
            offsets.append(int(joined.size()));
            const QStringView part = TrimRightView(AFile.Lines[qsizetype(i)]);
            joined += part.first(part.size() - 1);
        }
        offsets.append(int(joined.size()));
        joined += AFile.Lines[qsizetype(ALast)];
        CheckLine(joined, AContext, AJudge, AFacts);
        for (TProblem &problem : AFacts.Problems) {
            qsizetype part = 0;
            if (problem.EndColumn > problem.StartColumn)
                while (part + 1 < offsets.size() && offsets[part + 1] <= problem.StartColumn)
                    ++part;
            const int length = int(AFile.Lines[qsizetype(first) + part].size());
            problem.Line = int(first + std::size_t(part)) - int(ALast);
            problem.StartColumn = std::min(problem.StartColumn - offsets[part], length);
            problem.EndColumn = std::clamp(problem.EndColumn - offsets[part], problem.StartColumn, length);
        }
        for (TNameRef &ref : AFacts.References) {
            // References keep to the last line's columns when they stand there; else the whole line.
            if (ref.StartColumn < offsets.last())
                ref.StartColumn = ref.EndColumn = 0;
            else {
                ref.StartColumn -= offsets.last();
                ref.EndColumn -= offsets.last();
            }
        }
    }

    // Brings AFile to ALines: the lines that differ, found by comparing from both ends, are
    // checked again, and so are the lines after them as long as their context changed.
    void Update(TFileState &AFile, const QStringList &ALines)
    {
        // head counts equal lines at the start and tail at the end, the tail never reaching into
        // the head. E.g. old a,b,c and new a,x,y,c give head 1 and tail 1, so old b is replaced by
        // new x and y.
        const qsizetype oldCount = AFile.Lines.size(), newCount = ALines.size();
        qsizetype head = 0;
        while (head < oldCount && head < newCount && AFile.Lines[head] == ALines[head])
            ++head;
        qsizetype tail = 0;
        while (tail < oldCount - head && tail < newCount - head &&
               AFile.Lines[oldCount - 1 - tail] == ALines[newCount - 1 - tail])
            ++tail;
        // No line changed at all: nothing is touched.
        if (head == oldCount && head == newCount)
            return;
        const qsizetype oldEnd = oldCount - tail, newEnd = newCount - tail;
        // What the first unchanged line after the span started with before the edit; rechecking
        // goes on only while the new context differs from it.
        TLineContext formerContext = oldEnd == 0 ? AFile.Start : AFile.States[std::size_t(oldEnd - 1)].After;
        // The removed lines are taken back from the totals before their states are erased, or the
        // totals would keep them.
        for (qsizetype i = head; i < oldEnd; ++i)
            Unregister(AFile.States[std::size_t(i)]);
        auto &states = AFile.States;
        states.erase(states.begin() + head, states.begin() + oldEnd);
        // Fresh states have no facts, so CheckAt's Unregister takes nothing back for them.
        std::vector<TLineState> fresh(std::size_t(newEnd - head));
        states.insert(states.begin() + head, std::make_move_iterator(fresh.begin()),
                      std::make_move_iterator(fresh.end()));
        // Lines is replaced before checking, as CheckAt reads AFile.Lines by index.
        AFile.Lines = ALines;

        TLineContext context = head == 0 ? AFile.Start : states[std::size_t(head - 1)].After;
        for (qsizetype i = head; i < newEnd; ++i)
            CheckAt(AFile, std::size_t(i), context);
        // A line joined to the one before it is checked again with it, whatever its context.
        for (qsizetype i = newEnd; i < newCount && (!(context == formerContext) || context.Continues); ++i) {
            // The line's old After is saved before CheckAt overwrites it, to compare with the new
            // context at the next line.
            formerContext = states[std::size_t(i)].After;
            CheckAt(AFile, std::size_t(i), context);
        }
    }

    // Drops the include files no longer reached from the main script.
    void SweepIncludes()
    {
        // Walks from the main script through stored #include facts, following each path once so
        // loops end; every stored include not reached is taken back from the totals and dropped.
        QSet<QString> reached;
        QList<const TFileState *> pending{Main.get()};
        while (!pending.isEmpty()) {
            const TFileState *file = pending.takeLast();
            for (const TLineState &line : file->States) {
                if (!line.Facts || line.Facts->Include.isEmpty())
                    continue;
                const QString path = ResolveInclude(line.Facts->Include);
                const auto found = Includes.find(path);
                if (path.isEmpty() || found == Includes.end() || reached.contains(path))
                    continue;
                reached.insert(path);
                pending.append(found->second.get());
            }
        }
        for (auto it = Includes.begin(); it != Includes.end();) {
            if (reached.contains(it->first)) {
                ++it;
                continue;
            }
            UnregisterFile(*it->second);
            it = Includes.erase(it);
        }
    }

    // Starts over: takes back every file's facts, drops every include, and rebuilds the main file
    // with the current compiler version. SourceBase is worked out from the raw lines before any
    // line is judged against it, and the flags are cleared afterwards since what they would prompt
    // has just been done.
    void FullCheck()
    {
        const QStringList lines = Main->Lines;
        UnregisterFile(*Main);
        for (auto &[path, file] : Includes)
            UnregisterFile(*file);
        Includes.clear();
        Main = std::make_unique<TFileState>();
        Main->Path = MainFile;
        Main->Start.Pp.Version = CompilerVersion;
        SourceBase = ComputeSourceBaseFrom(lines);
        Update(*Main, lines);
        IncludesTouched = SourceDirTouched = false;
    }

    // Needed before checking, since ComputeSourceBase reads stored facts. Only section headers, to
    // follow the section, and [Setup] lines starting with SourceDir go through CheckLine, with an
    // empty judge.
    QString ComputeSourceBaseFrom(const QStringList &ALines) const
    {
        if (MainFile.isEmpty())
            return {};
        QString sourceDir;
        TLineContext context;
        for (const QString &line : ALines) {
            TLineFacts facts;
            const QStringView trimmed = TrimView(line);
            if (!(trimmed.startsWith(u'[') ||
                  (context.Section == TLineContext::SetupSection && StartsText(u"SourceDir", trimmed))))
                continue;
            CheckLine(line, context, {}, facts);
            if (!facts.SourceDirValue.isEmpty())
                sourceDir = facts.SourceDirValue;
        }
        const QString scriptDir = QFileInfo(MainFile).absolutePath();
        if (sourceDir.isEmpty())
            return scriptDir;
        if (sourceDir.contains(u'{'))
            return {};
        return ExpandScriptPath(sourceDir, scriptDir);
    }

    // A SourceDir edit brings a full check only when the base really moved, since every source
    // answer depends on it; an #include edit otherwise only drops include files no longer reached.
    void AfterUpdate()
    {
        if (SourceDirTouched) {
            SourceDirTouched = false;
            if (ComputeSourceBase() != SourceBase) {
                FullCheck();
                return;
            }
        }
        if (IncludesTouched) {
            IncludesTouched = false;
            SweepIncludes();
        }
    }

    // ---- reporting ----------------------------------------------------------------------

    // The message of each unknown name, worked out once per listing however often it is used.
    using TMessageMemo = QHash<QString, QString>;

    // What the listing learns of [Setup] on its way: where it starts and the values set.
    struct TSetupSeen
    {
        bool Found = false;
        QString File;
        int Line = 0;
        // The last value seen for each directive in listing order; AddMissingDirectives reads
        // CreateAppDir from it.
        QHash<int, QString> Values;
    };

    // Turns one file's stored facts into problems with file and line filled in, appends them to
    // AProblems and sorts only what it appended.
    void Collect(const TFileState &AFile, TProblemList &AProblems, QSet<int> &ADirectivesSeen,
                 TMessageMemo &AMemo, TSetupSeen &ASetup) const
    {
        const qsizetype first = AProblems.size();
        for (std::size_t i = 0; i < AFile.States.size(); ++i) {
            const TLineFacts *facts = AFile.States[i].Facts.get();
            if (!facts)
                continue;
            // The first [Setup] header in listing order, main script first, is where missing
            // directives are reported.
            if (facts->SetupHeader && !ASetup.Found) {
                ASetup.Found = true;
                ASetup.File = AFile.Path;
                ASetup.Line = int(i);
            }
            if (facts->Directive >= 0)
                ASetup.Values.insert(facts->Directive, facts->DirectiveValue);
            for (TProblem problem : facts->Problems) {
                problem.File = AFile.Path;
                problem.Line += int(i);
                AProblems.append(problem);
            }
            // With RepeatedDirectives at zero no directive is set twice and the look-up is
            // skipped. Otherwise the first listed line setting a directive passes and each later
            // one is reported, across files, since ADirectivesSeen is shared.
            if (RepeatedDirectives > 0 && facts->Directive >= 0 &&
                DirectiveCounts.value(facts->Directive) >= 2) {
                if (ADirectivesSeen.contains(facts->Directive)) {
                    TProblem problem;
                    problem.Message = QStringLiteral("The directive \"%1\" is already set above")
                                          .arg(SetupDirectives()[facts->Directive].NameText());
                    problem.File = AFile.Path;
                    problem.Line = int(i);
                    problem.StartColumn = facts->DirectiveStart;
                    problem.EndColumn = facts->DirectiveEnd;
                    AProblems.append(problem);
                } else {
                    ADirectivesSeen.insert(facts->Directive);
                }
            }
            for (const TNameRef &ref : facts->References) {
                if (!IsUnknown(ref))
                    continue;
                // Keyed by kind and written text, so DidYouMean runs once per distinct unknown
                // name.
                const QString key = QString::number(int(ref.Kind)) + ref.Written;
                auto known = AMemo.find(key);
                if (known == AMemo.end())
                    known = AMemo.insert(key, ReferenceProblem(ref));
                TProblem problem;
                // A line the preprocessor may drop, or whose context is uncertain, gets a warning
                // rather than an error.
                problem.Severity = facts->Uncertain ? TProblemSeverity::Warning : TProblemSeverity::Error;
                problem.Message = *known;
                problem.File = AFile.Path;
                problem.Line = int(i);
                problem.StartColumn = ref.StartColumn;
                problem.EndColumn = ref.EndColumn;
                AProblems.append(problem);
            }
        }
        // Sorted by line, then start column; the stable sort keeps the order of problems at the
        // same spot.
        std::stable_sort(AProblems.begin() + first, AProblems.end(),
                         [](const TProblem &a, const TProblem &b) {
                             return a.Line != b.Line ? a.Line < b.Line : a.StartColumn < b.StartColumn;
                         });
    }

    // The directives the compiler refuses to go without, on the first [Setup] header.
    void AddMissingDirectives(const TSetupSeen &ASetup, TProblemList &AProblems, qsizetype AMainEnd) const
    {
        // A directive the preprocessor may set, or a file the checker cannot read, may hold it.
        if (!ASetup.Found || UnknownDirectiveLines > 0 || UnreadableIncludes > 0)
            return;
        // The position of the directive's entry in SetupDirectives(), by pointer difference: the
        // same index DirectiveCounts is keyed by.
        const auto index = [](const char *AName) {
            return int(&SetupDirective(QString::fromLatin1(AName)) - SetupDirectives().constData());
        };
        const auto set = [&](const char *AName) {
            const int i = index(AName);
            return DirectiveCounts.contains(i) || MaybeDirectiveCounts.contains(i);
        };
        QStringList missing;
        for (const char *name : RequiredDirectives)
            if (!set(name))
                missing.append(QString::fromLatin1(name));
        // Either AppVersion or AppVerName is enough; the report names AppVersion.
        if (!set("AppVersion") && !set("AppVerName"))
            missing.append(QStringLiteral("AppVersion"));
        // CreateAppDir unset, or set to anything but no, false or 0 (words compared with
        // SameText), counts as yes, and then DefaultDirName is required.
        const QString createAppDir = ASetup.Values.value(index("CreateAppDir"));
        const bool createsAppDir =
            createAppDir.isEmpty() ||
            !(SameText(createAppDir, u"no") || SameText(createAppDir, u"false") || createAppDir == u"0");
        if (createsAppDir && !set("DefaultDirName"))
            missing.append(QStringLiteral("DefaultDirName"));
        // With [Setup] in the main script, the reports go right after the main script's problems,
        // in order; otherwise at the end.
        qsizetype at = ASetup.File == MainFile ? AMainEnd : AProblems.size();
        for (const QString &name : missing) {
            TProblem problem;
            problem.Message =
                QStringLiteral("Required [Setup] section directive \"%1\" not specified").arg(name);
            problem.File = ASetup.File;
            problem.Line = ASetup.Line;
            AProblems.insert(at++, problem);
        }
    }

    bool IsUnknown(const TNameRef &ARef) const
    {
        const std::size_t kind = std::size_t(ARef.Kind);
        // A name the preprocessor writes, or a file the checker cannot read, may declare it.
        if (Undecided[kind] > 0 || UnreadableIncludes > 0)
            return false;
        const QHash<QString, int> &declared = Declared[kind];
        // Without a [Languages] section the compiler has its own default language.
        if (ARef.Kind == TNameKind::Language && declared.isEmpty())
            return false;
        // Without a [Types] section the compiler makes these three itself.
        if (ARef.Kind == TNameKind::Type && declared.isEmpty() &&
            (ARef.Name == u"full" || ARef.Name == u"compact" || ARef.Name == u"custom"))
            return false;
        // Check functions may be the support functions Setup brings.
        if (ARef.Kind == TNameKind::Function && vocabulary::SupportFunction(ARef.Name))
            return false;
        // Any other name is unknown unless some line declares it now.
        return !declared.contains(ARef.Name);
    }

    QString ReferenceProblem(const TNameRef &ARef) const
    {
        const QHash<QString, int> &declared = Declared[std::size_t(ARef.Kind)];
        // DidYouMean gets a visitor over the declared names of the same kind; its hint is appended
        // to the message as it comes.
        const QString hint = DidYouMean(ARef.Written, [&](const auto &AVisit) {
            for (auto it = declared.cbegin(); it != declared.cend(); ++it)
                AVisit(it.key());
        });
        if (ARef.Kind == TNameKind::Function)
            return QStringLiteral("Required function or procedure \"%1\" not found: [Code] declares none of "
                                  "that name%2")
                .arg(ARef.Written, hint);
        return QStringLiteral("Unknown %1 \"%2\": no %3 entry declares it%4")
            .arg(QString::fromLatin1(KindWord(ARef.Kind)), ARef.Written,
                 QString::fromLatin1(KindSection(ARef.Kind)), hint);
    }
};

TProjectChecker::TProjectChecker(TFileReader AReader) : m_state(std::make_unique<TState>())
{
    m_state->Reader = std::move(AReader);
}

TProjectChecker::~TProjectChecker() = default;

// A version that cannot be read (0) falls back to AssumedCompilerVersion. Include paths are
// cleared because includes resolve against this folder too, and the full check gives the main file
// the new version.
void TProjectChecker::SetCompilerDir(const QString &ADir)
{
    if (ADir == m_state->CompilerDir)
        return;
    m_state->CompilerDir = ADir;
    const qint64 version = ReadCompilerVersion(ADir);
    m_state->CompilerVersion = version ? version : AssumedCompilerVersion;
    m_state->IncludePaths.clear();
    m_state->FullCheck();
}

void TProjectChecker::SetMainFile(const QString &APath)
{
    // Made absolute so the same file named two ways does not recheck; empty stands for an untitled
    // script.
    const QString path = APath.isEmpty() ? QString() : QFileInfo(APath).absoluteFilePath();
    if (path == m_state->MainFile)
        return;
    m_state->MainFile = path;
    m_state->IncludePaths.clear();
    m_state->FullCheck();
}

// The usual path for an edit: the changed lines and those their context reaches are rechecked,
// then SourceDir and #include edits are followed up.
void TProjectChecker::UpdateMain(const QStringList &ALines)
{
    m_state->Update(*m_state->Main, ALines);
    m_state->AfterUpdate();
}

// Stores the editor's text and reloads the include of that path if one is reached; otherwise the
// text waits for an #include to reach it.
void TProjectChecker::UpdateOpenFile(const QString &APath, const QStringList &ALines)
{
    const QString path = QFileInfo(APath).absoluteFilePath();
    m_state->OpenFiles.insert(path, ALines);
    ReloadInclude(path);
}

void TProjectChecker::CloseFile(const QString &APath)
{
    const QString path = QFileInfo(APath).absoluteFilePath();
    // Only a file that was open is reloaded, now from the reader or the disk.
    if (m_state->OpenFiles.remove(path) > 0)
        ReloadInclude(path);
}

void TProjectChecker::ReloadInclude(const QString &APath)
{
    TState &state = *m_state;
    const auto found = state.Includes.find(APath);
    if (found == state.Includes.end())
        return;
    TFileState &file = *found->second;
    const std::optional<QStringList> lines = state.ReadInclude(APath);
    // A file that cannot be read now, or could not before, changes what follows its #include, so
    // everything is checked again.
    if (!lines || !file.Readable) {
        // Whether the file can be read changes what the main script's lines after it mean.
        state.FullCheck();
        return;
    }
    const TLineContext endBefore = file.EndContext();
    state.Entered.insert(APath);
    state.Update(file, *lines);
    state.Entered.remove(APath);
    // Includers continue with the file's end context; only when that changed is the whole project
    // checked again.
    if (!(file.EndContext() == endBefore))
        state.FullCheck();
    else
        state.AfterUpdate();
}

qint64 TProjectChecker::CompilerVersion() const
{
    return m_state->CompilerVersion;
}

void TProjectChecker::RefreshChangedFiles()
{
    TState &state = *m_state;
    // Include files first: one that changed is read again, with all that follows from it.
    QStringList changedIncludes;
    // Open files are skipped: their text comes from the editor, not the disk.
    for (const auto &[path, file] : state.Includes)
        if (!state.OpenFiles.contains(path) && Changed(file->Stamp))
            changedIncludes.append(path);
    QSet<QString> changedFolders;
    for (auto it = state.FolderStamps.begin(); it != state.FolderStamps.end();) {
        if (Changed(*it)) {
            changedFolders.insert(it.key());
            // A changed folder's stamp is erased, so StampFolders stats it anew when asked next.
            it = state.FolderStamps.erase(it);
        } else {
            ++it;
        }
    }
    bool sourcesChanged = false;
    if (!changedFolders.isEmpty())
        for (auto it = state.SourceAnswers.begin(); it != state.SourceAnswers.end();) {
            // Every source answer that watches a changed folder is dropped, to be asked again.
            const bool changed =
                std::any_of(it->Folders.cbegin(), it->Folders.cend(),
                            [&](const QString &AFolder) { return changedFolders.contains(AFolder); });
            if (changed) {
                it = state.SourceAnswers.erase(it);
                sourcesChanged = true;
            } else {
                ++it;
            }
        }
    // Neither an include nor a watched folder changed: the resolver and include paths are kept.
    if (changedIncludes.isEmpty() && !sourcesChanged)
        return;
    // Listings of folders are kept by the resolver: they are stale now.
    state.Resolver = TScriptPathResolver();
    state.IncludePaths.clear();
    // A changed include may change what every later line means, so everything is checked again.
    if (!changedIncludes.isEmpty()) {
        state.FullCheck();
        return;
    }
    // Only the lines that asked the disk can have another answer now.
    state.RecheckDiskLines(*state.Main);
    for (auto &[path, file] : state.Includes)
        state.RecheckDiskLines(*file);
}

void TProjectChecker::Refresh()
{
    // Unlike RefreshChangedFiles, forgets every disk answer, whatever its stamps say; open editor
    // text is kept.
    m_state->SourceAnswers.clear();
    m_state->FolderStamps.clear();
    m_state->Resolver = TScriptPathResolver();
    m_state->IncludePaths.clear();
    m_state->FullCheck();
}

TProblemList TProjectChecker::Problems() const
{
    TProblemList problems;
    QSet<int> directivesSeen;
    TState::TMessageMemo memo;
    TState::TSetupSeen setup;
    // The main script goes first, so its lines take the first setting of each directive and its
    // [Setup] header comes first.
    m_state->Collect(*m_state->Main, problems, directivesSeen, memo, setup);
    // Where the main script's problems end: missing directives go here when [Setup] is in the main
    // script.
    const qsizetype mainEnd = problems.size();
    for (const auto &[path, file] : m_state->Includes)
        m_state->Collect(*file, problems, directivesSeen, memo, setup);
    m_state->AddMissingDirectives(setup, problems, mainEnd);
    return problems;
}

TProblemList TProjectChecker::ProblemsOf(const QString &APath) const
{
    TProblemList problems;
    // Builds the whole list and filters it, since one file's problems depend on the others; an
    // empty path picks the untitled main script, whose problems have an empty File.
    const QString path = APath.isEmpty() ? QString() : QFileInfo(APath).absoluteFilePath();
    for (const TProblem &problem : Problems())
        if (problem.File == path)
            problems.append(problem);
    return problems;
}

} // namespace varnook
