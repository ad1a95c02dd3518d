#include "editor/LiveCheck.h"

#include "check/ProjectChecker.h"
#include "editor/ProblemIndicators.h"
#include "editor/ProblemModel.h"
#include "script/TextFile.h"
#include "script/TextUtils.h"

#include <QHash>
#include <QTimer>

#include <algorithm>

namespace varnook {

TLiveCheck::TLiveCheck(TLiveCheckHost AHost, QObject *parent)
    : QObject(parent), m_host(std::move(AHost)), m_checker(std::make_unique<TProjectChecker>()),
      m_model(new TProblemModel(this)), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("timerLiveCheck"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(Delay);
    connect(m_timer, &QTimer::timeout, this, &TLiveCheck::CheckNow);
}

TLiveCheck::~TLiveCheck() = default;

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
        if (enabled) {
            CheckNow();
        } else {
            m_timer->stop();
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
    const QString compilerDir = m_host.CompilerDir();
    if (compilerDir != m_checkedCompilerDir) {
        m_checker->SetCompilerDir(compilerDir);
        m_checkedCompilerDir = compilerDir;
    }
    const QString file = m_host.MainFile();
    const bool renamed = file != m_checkedFile;
    if (renamed) {
        m_checker->SetMainFile(file);
        m_checkedFile = file;
    }
    const QStringList lines = m_host.Lines(); // takes in the pane's last change first
    const quint64 generation = m_host.Generation();
    if (generation != m_checkedGeneration || renamed) {
        m_checker->UpdateMain(lines);
        m_checkedGeneration = generation;
    }
    const QList<TOpenInclude> includes = m_host.OpenIncludes();
    for (const TOpenInclude &old : std::as_const(m_checkedIncludes)) {
        const bool open = std::any_of(includes.cbegin(), includes.cend(), [&old](const TOpenInclude &i) {
            return i.Pane == old.Pane && i.Path == old.Path;
        });
        if (!open)
            m_checker->CloseFile(old.Path);
    }
    for (const TOpenInclude &include : includes) {
        const bool known = std::any_of(
            m_checkedIncludes.cbegin(), m_checkedIncludes.cend(),
            [&include](const TOpenInclude &i) { return i.Pane == include.Pane && i.Path == include.Path; });
        if (!known || m_editedIncludes.contains(include.Pane))
            m_checker->UpdateOpenFile(include.Path, SplitLines(include.Pane->text()));
    }
    m_checkedIncludes = includes;
    m_editedIncludes.clear();
    m_noted = Current();
    m_checkerProblems = m_checker->Problems();
    Show();
}

void TLiveCheck::SetCompilerProblems(const TProblemList &AProblems)
{
    m_compilerProblems = AProblems;
    Show();
}

void TLiveCheck::ScriptReplaced()
{
    // Until the new text is checked, the old text's problems would squiggle the wrong places.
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
    // One look-up per file, not per problem: naming the same file can take the file system.
    QHash<QString, TProblemList> byFile;
    for (const TProblemList *list : {&m_compilerProblems, &m_checkerProblems})
        for (const TProblem &p : *list)
            byFile[p.File].append(p);
    TProblemList main;
    QHash<QsciScintilla *, TProblemList> byPane;
    const QList<TOpenInclude> includes = m_host.OpenIncludes();
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
        if (IsMainFile(it.key())) {
            main += it.value();
            continue;
        }
        for (const TOpenInclude &include : includes) {
            if (include.Path == it.key() || SameFile(include.Path, it.key())) {
                byPane[include.Pane] += it.value();
                break;
            }
        }
    }
    if (m_host.ScriptPane)
        TProblemIndicators::Ensure(m_host.ScriptPane)->SetProblems(main);
    m_pascalLines = m_host.PascalLines ? m_host.PascalLines() : QList<int>();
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

void TLiveCheck::ShowOnPascalPane(const TProblemList &AMain)
{
    if (!m_host.PascalPane)
        return;
    TProblemList mapped;
    for (TProblem p : AMain) {
        const int line = PascalLineOf(p.Line);
        if (line < 0)
            continue;
        p.Line = line;
        mapped << p;
    }
    TProblemIndicators::Ensure(m_host.PascalPane)->SetProblems(mapped);
}

void TLiveCheck::RefreshPascalPane()
{
    m_pascalLines = m_host.PascalLines ? m_host.PascalLines() : QList<int>();
    TProblemList main;
    for (const TProblemList *list : {&m_compilerProblems, &m_checkerProblems})
        for (const TProblem &p : *list)
            if (IsMainFile(p.File))
                main << p;
    ShowOnPascalPane(main);
}

} // namespace varnook
