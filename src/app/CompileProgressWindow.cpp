/*
 * Runs one compile of the script in a background job and shows its progress. On the first show the
 * window restores its geometry, hooks the document's compile-progress callback and queues
 * StartJob. CompileProgress reads each report: it fills the memo and the progress bar, acts on the
 * "EXE=", "ERROR|" and "FINISHED" reports, and moves the buttons between actions. While the job
 * runs, done only cancels it and records the result; JobEnded then finishes the close. The real
 * close unhooks the callback, writes the log and saves the geometry.
 */
#include "app/CompileProgressWindow.h"

#include "app/MessageService.h"
#include "compile/CompileDateTime.h"
#include "compile/CompileThread.h"
#include "controls/MainWindowServices.h"
#include "script/InnoScript.h"
#include "script/TextCodec.h"
#include "script/TextUtils.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace varnook {

// On Windows the shell opens any path. Elsewhere a file that starts with the "MZ" executable
// signature runs under wine in its own folder, other executables start directly, and everything
// else goes to the desktop handler.
void OpenWithDesktop(const QString &APath)
{
    const QFileInfo info(APath);
    if (info.isDir()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(APath));
        return;
    }
    QFile file(APath);
    // Two bytes are enough to see the signature; a file that cannot be read counts as not a
    // Windows program.
    const bool windowsProgram = file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
#ifdef Q_OS_WIN
    Q_UNUSED(windowsProgram);
    QDesktopServices::openUrl(QUrl::fromLocalFile(APath));
#else
    // A setup program built by Inno Setup is a Windows program: Wine runs it here.
    if (windowsProgram)
        QProcess::startDetached(QStringLiteral("wine"), {APath}, info.absolutePath());
    else if (info.isExecutable())
        QProcess::startDetached(APath, {}, info.absolutePath());
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(APath));
#endif
}

TfrmCompiling::TfrmCompiling(TInnoScript &AScript, IMessageService &AMessages,
                             std::function<TCompileServices()> AServices, QWidget *parent)
    : QDialog(parent), FScript(AScript), FMessages(AMessages), FServices(std::move(AServices))
{
    setObjectName(QStringLiteral("frmCompiling"));
    setWindowTitle(QStringLiteral("Compiling..."));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(501, 384);

    auto *layout = new QVBoxLayout(this);
    auto *titlePanel = new QWidget(this);
    titlePanel->setAutoFillBackground(true);
    QPalette white = titlePanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    titlePanel->setPalette(white);
    auto *titleLayout = new QVBoxLayout(titlePanel);
    lblMainTitle = new QLabel(QStringLiteral("Compiling Inno Setup Script"), titlePanel);
    lblMainTitle->setObjectName(QStringLiteral("lblMainTitle"));
    QFont bold = lblMainTitle->font();
    bold.setBold(true);
    lblMainTitle->setFont(bold);
    lblSubTitle = new QLabel(QStringLiteral("Please wait..."), titlePanel);
    lblSubTitle->setObjectName(QStringLiteral("lblSubTitle"));
    titleLayout->addWidget(lblMainTitle);
    titleLayout->addWidget(lblSubTitle);
    layout->addWidget(titlePanel);

    auto *pages = new QTabWidget(this);
    auto *details = new QWidget(pages);
    auto *detailsLayout = new QVBoxLayout(details);
    Memo1 = new QPlainTextEdit(details);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Without wrapping, each compiler report line stays on one row.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    ProgressBar1 = new QProgressBar(details);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    detailsLayout->addWidget(Memo1);
    detailsLayout->addWidget(ProgressBar1);
    pages->addTab(details, QStringLiteral("Compile Details"));
    layout->addWidget(pages, 1);

    // Each action holds the caption, enabled state and shortcut, and a button only mirrors it, so
    // F9 and F12 work whichever button currently shows them.
    auto makeAction = [this](const char *name, const QString &caption, const QKeySequence &key = {}) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        addAction(action);
        return action;
    };
    actAbort = makeAction("actAbort", QStringLiteral("Abort"));
    actClose = makeAction("actClose", QStringLiteral("Close"));
    actRunSetup = makeAction("actRunSetup", QStringLiteral("Run Setup (F9)"), QKeySequence(Qt::Key_F9));
    actOpenFolder = makeAction("actOpenFolder", QStringLiteral("Open Folder"));
    actOpenFolder->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    actFindError = makeAction("actFindError", QStringLiteral("Find Error (F12)"), QKeySequence(Qt::Key_F12));
    actRunSetup->setEnabled(false);
    actOpenFolder->setEnabled(false);

    // Abort cancels and turns Button1 into Close; the job still runs until it notices the cancel,
    // and JobEnded handles its end.
    connect(actAbort, &QAction::triggered, this, [this] {
        CancelCompile();
        SetButtonAction(Button1, actClose);
    });
    connect(actClose, &QAction::triggered, this, &QDialog::reject);
    connect(actRunSetup, &QAction::triggered, this, [this] {
        // Running the setup also closes the window through reject, which goes through done.
        FShellOpen(FExeFilename);
        reject();
    });
    connect(actOpenFolder, &QAction::triggered, this,
            [this] { FShellOpen(QFileInfo(FExeFilename).absolutePath()); });
    connect(actFindError, &QAction::triggered, this, [this] {
        // Without FMain, Find Error only closes the window.
        if (FMain)
            FMain->PostGotoScriptPosition(FErrorLine, FErrorColumn);
        reject();
    });

    auto *buttons = new QHBoxLayout;
    Button3 = new QPushButton(this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    buttons->addWidget(Button3);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);
    SetButtonAction(Button3, actOpenFolder);
    SetButtonAction(Button2, actRunSetup);
    // Button1 starts as Abort because the compile begins as soon as the window is shown.
    SetButtonAction(Button1, actAbort);
}

TfrmCompiling::~TfrmCompiling()
{
    // A job still running keeps reporting to the document; none of it may reach this window.
    FScript.SetOnCompileProgress(nullptr);
}

void TfrmCompiling::SetButtonAction(QPushButton *AButton, QAction *AAction)
{
    AButton->disconnect(this);
    AButton->setText(AAction->text());
    AButton->setIcon(AAction->icon());
    AButton->setEnabled(AAction->isEnabled());
    // The property records which action the button shows now, so a changed signal from an action
    // it showed before is ignored by the check below.
    AButton->setProperty("action", AAction->objectName());
    connect(AButton, &QPushButton::clicked, AAction, &QAction::trigger);
    connect(AAction, &QAction::changed, AButton, [AButton, AAction] {
        if (AButton->property("action").toString() == AAction->objectName())
            AButton->setEnabled(AAction->isEnabled());
    });
}

void TfrmCompiling::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show, and FStarted makes sure the compile starts only once.
    if (FStarted)
        return;
    FStarted = true;
    if (!FFormsFile.isEmpty()) {
        QSettings forms(FFormsFile, QSettings::IniFormat);
        const QByteArray geometry = forms.value(QStringLiteral("frmCompiling/Geometry")).toByteArray();
        if (!geometry.isEmpty())
            restoreGeometry(geometry);
    }
    actRunSetup->setEnabled(false);
    FErrorFound = false;
    // The callback's first argument is ignored.
    FScript.SetOnCompileProgress([this](const void *, const QString &AMsg, int AProgress, int AMax) {
        CompileProgress(AMsg, AProgress, AMax);
    });
    lblSubTitle->setText(QStringLiteral("Please wait..."));
    // A zero-length timer starts the job after the show has finished, so the window is on screen
    // before the first report arrives.
    QTimer::singleShot(0, this, &TfrmCompiling::StartJob);
}

void TfrmCompiling::StartJob()
{
    // Without a service factory the job gets default-constructed services.
    TCompileThread *job = CreateCompileJob(FScript, FServices ? FServices() : TCompileServices{});
    FCompileThread = job;
    FJobRunning = true;
    // The job's finished signal is emitted from its own thread, so JobEnded is queued and runs in
    // the window's thread.
    connect(job, &QThread::finished, this, &TfrmCompiling::JobEnded);
    job->start();
}

void TfrmCompiling::JobEnded()
{
    FJobRunning = false;
    // Neither a FINISHED nor an ERROR report arrived.
    if (!FFinished && !FErrorFound) {
        // Ended without the compiler's final report (no compiler library, a helper that could
        // not start): the window must not go on looking as if the compile were running.
        SetButtonAction(Button1, actClose);
        lblSubTitle->setText(QStringLiteral("Compile failed"));
    }
    // A close requested during the run (done sets FCloseRequested to 0 or more) is completed here.
    // Otherwise the close-on-complete settings decide: a success closes the window, and a failure
    // closes it only with FCloseOnFailure.
    if (FCloseRequested >= 0)
        done(FCloseRequested);
    else if (FCloseOnComplete && (Succeeded() || FCloseOnFailure))
        accept();
}

void TfrmCompiling::ScrollToEnd()
{
    QScrollBar *bar = Memo1->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void TfrmCompiling::AppendLine(const QString &ALine)
{
    // An empty memo already holds one empty block: the first line goes into it.
    QTextCursor cursor(Memo1->document());
    cursor.movePosition(QTextCursor::End);
    // FMemoLines counts the appended lines, and the post-increment means only the first call skips
    // insertBlock.
    if (FMemoLines++ > 0)
        cursor.insertBlock();
    cursor.insertText(ALine);
}

void TfrmCompiling::Append(const QString &AText)
{
    const QStringList lines = SplitLines(AText);
    // An empty text still adds one empty line, which is how "-" turns into a blank line.
    if (lines.isEmpty())
        AppendLine(QString());
    for (const QString &line : lines)
        AppendLine(line);
}

// For "Column 5:\n  Unknown identifier 'x'" the first non-blank line matches and is dropped,
// giving "Unknown identifier 'x'". A Column line that comes after other text is kept.
QString ErrorMessageText(const QString &AText)
{
    // A [Code] error names its column on a line of its own, which the error's place already
    // tells; the rest reads as one line.
    static const QRegularExpression column(QStringLiteral("^Column \\d+:$"));
    QStringList lines;
    for (const QString &line : SplitLines(AText)) {
        const QString trimmed = Trim(line);
        if (!trimmed.isEmpty() && !(lines.isEmpty() && column.match(trimmed).hasMatch()))
            lines << trimmed;
    }
    return lines.join(u' ');
}

void TfrmCompiling::CompileProgress(const QString &AMsg, int AProgress, int AMax)
{
    // After an error report every later message is ignored, so the memo ends at the error.
    if (FErrorFound)
        return;
    if (AMax > 0) {
        ProgressBar1->setMaximum(AMax);
        if (AProgress >= 0)
            ProgressBar1->setValue(AProgress);
    }
    QString text = AMsg;
    // "Compile Error!" starts the error report. The first "File: " and "Error: " lines after it
    // give the file and the message, taken after their 6- and 7-character prefixes.
    if (text == QLatin1String("Compile Error!"))
        FInErrorReport = true;
    else if (FInErrorReport && FErrorFile.isEmpty() && text.startsWith(QLatin1String("File: ")))
        FErrorFile = text.mid(6);
    else if (FInErrorReport && FErrorMessage.isEmpty() && text.startsWith(QLatin1String("Error: ")))
        FErrorMessage = ErrorMessageText(text.mid(7));
    if (text.startsWith(QLatin1String("EXE="))) {
        // The path is everything after the first '='.
        FExeFilename = text.mid(text.indexOf(u'=') + 1);
        text = FExeFilename;
        // The setup is written: all the work is done, also when the compiler's last progress
        // report fell short of its maximum or there was nothing to compress.
        ProgressBar1->setValue(ProgressBar1->maximum());
        if (FMain)
            FMain->SetOutputExeFilename(FExeFilename);
    } else if (text.startsWith(QLatin1String("ERROR|"))) {
        SetButtonAction(Button1, actClose);
        SetButtonAction(Button2, actFindError);
        const QStringList parts = text.split(u'|');
        FErrorLine = parts.value(1).toInt();
        if (FErrorMessage.isEmpty())
            FErrorMessage = Trim(parts.value(2));
        QString column = parts.value(2);
        const qsizetype space = column.indexOf(u' ');
        column = space < 0 ? QString() : column.mid(space + 1);
        if (column.endsWith(u':'))
            column.chop(1);
        FErrorColumn = Trim(column).toInt();
        FErrorFound = true;
        // Returning here keeps the ERROR report itself out of the memo.
        return;
    } else if (text == QLatin1String("FINISHED")) {
        FFinished = true;
        if (FFinishPause > 0) {
            // The job waits for this report, so its end follows the finish lines.
            QEventLoop pause;
            QTimer::singleShot(FFinishPause, &pause, &QEventLoop::quit);
            // ExcludeUserInputEvents stops clicks and keys from acting during the pause.
            pause.exec(QEventLoop::ExcludeUserInputEvents);
        }
        const QDateTime now = QDateTime::currentDateTime();
        AppendLine(QString());
        AppendLine(QStringLiteral("---"));
        AppendLine(QStringLiteral("Compile finished: ") + CompileDateText(now.date()) +
                   QStringLiteral(" at ") + CompileTimeText(now.time()));
        AppendLine(QStringLiteral("---"));
        AppendLine(QStringLiteral("Hit F9 to run the setup file"));
        actRunSetup->setEnabled(true);
        actOpenFolder->setEnabled(true);
        SetButtonAction(Button1, actClose);
        lblSubTitle->setText(QStringLiteral("Compile complete"));
        ScrollToEnd();
        return;
    }
    // Blank messages are dropped, but "-" stands for a wanted empty line.
    if (TrimView(text).isEmpty() && text != QLatin1String("-"))
        return;
    Append(text == QLatin1String("-") ? QString() : text);
    ScrollToEnd();
}

QString TfrmCompiling::MemoText() const
{
    // An untouched memo still holds one empty block, so the counter is what tells an empty memo.
    return FMemoLines == 0 ? QString() : Memo1->toPlainText();
}

void TfrmCompiling::WriteLog()
{
    // The quotes are stripped one at a time, so a path quoted on only one side also works.
    QString path = FScript.GetProgramSetting(u"logfile");
    if (path.startsWith(u'"'))
        path.remove(0, 1);
    if (path.endsWith(u'"'))
        path.chop(1);
    if (path.isEmpty())
        return;
    QStringList lines;
    // Only "false", in any case, appends to the existing log; any other value overwrites it.
    const bool append =
        AsciiLowerCase(FScript.GetProgramSetting(u"logfileoverwrite")) == QLatin1String("false");
    QFile existing(path);
    if (append && existing.open(QIODevice::ReadOnly))
        lines = SplitLines(DecodeText(existing.readAll()).Text);
    existing.close();
    if (FMemoLines > 0)
        lines += Memo1->toPlainText().split(u'\n');
    // Each run's text ends with two empty lines before the final CRLF, which separates it from the
    // next run's text.
    lines << QString() << QString();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the log only on commit, so a failed write
    // leaves the old log as it was.
    QSaveFile file(path);
    const QByteArray bytes = (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        FMessages.Show(TMsgIcon::Error,
                       QStringLiteral("Unable to create log file...\r\n\r\n") + path +
                           QStringLiteral("\r\n\r\n") + file.errorString(),
                       QMessageBox::Ok);
}

void TfrmCompiling::done(int result)
{
    if (FJobRunning) {
        // Closing while the job runs is Abort, and the window waits for the job's end: a job
        // left running would report into the next compile's window once that one clears the
        // cancel request.
        CancelCompile();
        SetButtonAction(Button1, actClose);
        // The result is kept so that JobEnded can finish the close with it.
        FCloseRequested = result;
        return;
    }
    // Reached only once the job has ended. The callback is dropped, the memo goes to the log, and
    // the geometry is stored under the key showEvent reads.
    FScript.SetOnCompileProgress(nullptr);
    WriteLog();
    if (!FFormsFile.isEmpty()) {
        QSettings forms(FFormsFile, QSettings::IniFormat);
        forms.setValue(QStringLiteral("frmCompiling/Geometry"), saveGeometry());
    }
    QDialog::done(result);
}

} // namespace varnook
