#include "editor/LiveCheck.h"

#include "editor/LiveCheckWorker.h"
#include "editor/ProblemIndicators.h"
#include "editor/ProblemModel.h"
#include "script/TextFile.h"
#include "script/TextUtils.h"

#include <QHash>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace varnook {

TLiveCheck::TLiveCheck(TLiveCheckHost AHost, QObject *parent)
    : QObject(parent), m_host(std::move(AHost)), m_model(new TProblemModel(this)), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("timerLiveCheck"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(Delay);
    connect(m_timer, &QTimer::timeout, this, &TLiveCheck::CheckNow);
    m_worker = std::make_unique<TLiveCheckWorker>([this] {
        QMetaObject::invokeMethod(
            this, [this] { TakeResult(); }, Qt::QueuedConnection);
    });
}

TLiveCheck::~TLiveCheck()
{
    // Before the members it reports to are gone.
    m_worker.reset();
}

TLiveCheck::TNoted TLiveCheck::Current() const
{
    TNoted noted;
    noted.Generation = m_host.Generation();
    noted.MainFile = m_host.MainFile();
    for (const TOpenInclude &include : m_host.OpenIncludes())
        noted.Panes << include.Pane;
    return noted;
}

void TLiveCheck::NoteChanges()
{
    const bool enabled = m_host.Enabled();
    if (enabled != m_enabled) {
        m_enabled = enabled;
        m_timer->stop();
        if (enabled) {
            // Files may have come and gone while nobody looked.
            Send(true);
        } else {
            m_checkerProblems.clear();
            Show();
        }
        return;
    }
    if (!enabled)
        return;
    TNoted now = Current();
    if (now == m_noted)
        return;
    m_noted = std::move(now);
    m_timer->start();
}

void TLiveCheck::IncludeEdited(QsciScintilla *APane)
{
    if (!APane)
        return;
    m_editedIncludes.insert(APane);
    ++m_edits;
    if (m_enabled)
        m_timer->start();
}

void TLiveCheck::CheckNow()
{
    m_timer->stop();
    m_enabled = m_host.Enabled();
    if (!m_enabled) {
        m_checkerProblems.clear();
        Show();
        return;
    }
    Send(false);
}

void TLiveCheck::RefreshChangedFiles()
{
    m_enabled = m_host.Enabled();
    if (!m_enabled)
        return;
    m_timer->stop();
    Send(true);
}

void TLiveCheck::Send(bool ARefreshFiles)
{
    TCheckRequest request;
    const QString compilerDir = m_host.CompilerDir();
    if (compilerDir != m_checkedCompilerDir) {
        request.CompilerDir = compilerDir;
        m_checkedCompilerDir = compilerDir;
    }
    const QString file = m_host.MainFile();
    const bool renamed = file != m_checkedFile;
    if (renamed) {
        request.MainFile = file;
        m_checkedFile = file;
    }
    const QStringList lines = m_host.Lines(); // takes in the pane's last change first
    const quint64 generation = m_host.Generation();
    if (generation != m_checkedGeneration || renamed) {
        request.MainLines = lines; // shares the document's lines until it changes them
        m_checkedGeneration = generation;
    }
    const QList<TOpenInclude> includes = m_host.OpenIncludes();
    for (const TOpenInclude &old : std::as_const(m_checkedIncludes)) {
        const bool open = std::any_of(includes.cbegin(), includes.cend(), [&old](const TOpenInclude &i) {
            return i.Pane == old.Pane && i.Path == old.Path;
        });
        if (!open)
            request.ClosedFiles << old.Path;
    }
    for (const TOpenInclude &include : includes) {
        const bool known = std::any_of(
            m_checkedIncludes.cbegin(), m_checkedIncludes.cend(),
            [&include](const TOpenInclude &i) { return i.Pane == include.Pane && i.Path == include.Path; });
        if (!known || m_editedIncludes.contains(include.Pane))
            request.OpenFiles.append({include.Path, SplitLines(include.Pane->text())});
    }
    m_checkedIncludes = includes;
    m_editedIncludes.clear();
    m_noted = Current();
    request.RefreshChangedFiles = ARefreshFiles;
    request.Serial = ++m_sentSerial;
    m_sentText = m_noted;
    m_sentEdits = m_edits;
    m_worker->Post(std::move(request));
}

void TLiveCheck::TakeResult()
{
    std::optional<TCheckResult> result = m_worker->Take();
    // An answer to an older request: the answer to the newest is on its way.
    if (!result || result->Serial != m_sentSerial || !m_enabled)
        return;
    (void)m_host.Lines(); // takes in the pane's last change, so that the generation is current
    if (!(Current() == m_sentText) || m_edits != m_sentEdits) {
        // Its lines and columns are those of a text the user has changed since; the check of
        // the new text follows the pause in typing.
        if (!m_timer->isActive())
            m_timer->start();
        return;
    }
    m_checkerProblems = std::move(result->Problems);
    Show();
    Q_EMIT Checked();
}

bool TLiveCheck::WaitForChecker(int ATimeoutMs)
{
    return m_worker->WaitAnswered(m_sentSerial, ATimeoutMs);
}

bool TLiveCheck::WaitForResult(int ATimeoutMs)
{
    if (!WaitForChecker(ATimeoutMs))
        return false;
    TakeResult();
    return true;
}

void TLiveCheck::SetCompilerProblems(const TProblemList &AProblems)
{
    m_compilerProblems = AProblems;
    Show();
}

void TLiveCheck::ScriptReplaced()
{
    // Until the new text is checked, the old text's problems would squiggle the wrong places;
    // an answer about the old text still on its way is dropped.
    ++m_edits;
    m_checkerProblems.clear();
    m_compilerProblems.clear();
    Show();
    NoteChanges();
}

bool TLiveCheck::IsMainFile(const QString &AFile) const
{
    const QString main = m_host.MainFile();
    return AFile.isEmpty() || AFile == main || (!main.isEmpty() && SameFile(AFile, main));
}

int TLiveCheck::PascalLineOf(int ADocumentLine) const
{
    const auto found = std::lower_bound(m_pascalLines.cbegin(), m_pascalLines.cend(), ADocumentLine);
    return found != m_pascalLines.cend() && *found == ADocumentLine ? int(found - m_pascalLines.cbegin())
                                                                    : -1;
}

void TLiveCheck::Show()
{
    m_model->SetProblems(m_checkerProblems, m_compilerProblems);
    // One look-up per file, not per problem: naming the same file can take the file system. The
    // checker lists the problems of a file together, so they are handed on in runs.
    const QList<TOpenInclude> includes = m_host.OpenIncludes();
    // Per file: the pane that shows it, null for the main script; files not open are left out.
    QHash<QString, std::optional<QsciScintilla *>> paneOf;
    TProblemList main;
    QHash<QsciScintilla *, TProblemList> byPane;
    for (const TProblemList *list : {&m_compilerProblems, &m_checkerProblems}) {
        for (qsizetype first = 0, end = 0; first < list->size(); first = end) {
            const QString &file = list->at(first).File;
            end = first + 1;
            while (end < list->size() && list->at(end).File == file)
                ++end;
            auto known = paneOf.constFind(file);
            if (known == paneOf.cend()) {
                std::optional<QsciScintilla *> pane;
                if (IsMainFile(file)) {
                    pane = nullptr;
                } else {
                    const auto open =
                        std::find_if(includes.cbegin(), includes.cend(), [&file](const TOpenInclude &i) {
                            return i.Path == file || SameFile(i.Path, file);
                        });
                    if (open != includes.cend())
                        pane = open->Pane;
                }
                known = paneOf.insert(file, pane);
            }
            if (!known->has_value())
                continue;
            TProblemList &target = **known ? byPane[**known] : main;
            if (target.isEmpty() && first == 0 && end == list->size())
                target = *list; // shared, not copied
            else
                target.append(list->sliced(first, end - first));
        }
    }
    if (m_host.ScriptPane)
        TProblemIndicators::Ensure(m_host.ScriptPane)->SetProblems(main);
    UpdatePascalLines(false);
    ShowOnPascalPane(main);
    for (const QPointer<QsciScintilla> &pane : std::as_const(m_squiggledIncludes))
        if (pane && !byPane.contains(pane))
            TProblemIndicators::Ensure(pane)->Clear();
    m_squiggledIncludes.clear();
    for (auto it = byPane.cbegin(); it != byPane.cend(); ++it) {
        TProblemIndicators::Ensure(it.key())->SetProblems(it.value());
        m_squiggledIncludes << it.key();
    }
}

void TLiveCheck::UpdatePascalLines(bool AForce)
{
    // Which document lines the Pascal pane shows changes only with the text.
    const quint64 generation = m_host.Generation();
    if (!AForce && generation == m_pascalLinesGeneration)
        return;
    m_pascalLines = m_host.PascalLines ? m_host.PascalLines() : QList<int>();
    m_pascalLinesGeneration = generation;
}

void TLiveCheck::ShowOnPascalPane(const TProblemList &AMain)
{
    if (!m_host.PascalPane)
        return;
    TProblemList mapped;
    if (!m_pascalLines.isEmpty()) {
        for (const TProblem &p : AMain) {
            const int line = PascalLineOf(p.Line);
            if (line < 0)
                continue;
            mapped << p;
            mapped.last().Line = line;
        }
    }
    TProblemIndicators::Ensure(m_host.PascalPane)->SetProblems(mapped);
}

void TLiveCheck::RefreshPascalPane()
{
    UpdatePascalLines(true);
    TProblemList main;
    for (const TProblemList *list : {&m_compilerProblems, &m_checkerProblems})
        for (const TProblem &p : *list)
            if (IsMainFile(p.File))
                main << p;
    ShowOnPascalPane(main);
}

} // namespace varnook
