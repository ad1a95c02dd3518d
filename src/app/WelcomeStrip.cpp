/*
 * Builds the welcome strip and the line about the Inno Setup compiler that it shows.
 * InnoSetupStateText chooses between a label and an install button. It first checks the folder for
 * the compiler library, then reads a version from the marker file the installer script leaves
 * beside it. AddWelcomeStrip wraps the window's central widget in a holder with the strip on top
 * and sends the install button to the caller's function. The strip hides itself on its close
 * button or on a plain Esc.
 */
#include "app/WelcomeStrip.h"

#include "compile/CompilerLibrary.h"
#include "controls/MainWindowServices.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace varnook {

namespace {

// scripts/install-inno-setup writes "innosetup@VERSION INTEGRITY" into this file.
constexpr auto kInstallMarker = "/.installed-from";
constexpr qint64 kMarkerLimit = 4096; // the marker is one short line; anything larger is not it

QString CompilerFolder(const QString &ACompilerDir)
{
    QString dir = ACompilerDir;
    // Trailing separators go so that appending "/.installed-from" gives no doubled separator. A
    // lone "/" is kept, since size must stay above 1.
    while (dir.size() > 1 && (dir.endsWith(u'/') || dir.endsWith(u'\\')))
        dir.chop(1);
    return dir;
}

} // namespace

QString InstalledInnoSetupVersion(const QString &ACompilerDir)
{
    QFile marker(CompilerFolder(ACompilerDir) + QLatin1String(kInstallMarker));
    // A missing file has size 0 and fails to open, which gives an empty result. Because the size
    // is checked first, an oversized file is never read.
    if (marker.size() > kMarkerLimit || !marker.open(QIODevice::ReadOnly))
        return {};
    const QString line = QString::fromUtf8(marker.readLine(kMarkerLimit)).trimmed();
    const QLatin1String prefix("innosetup@");
    if (!line.startsWith(prefix))
        return {};
    const QString version = line.mid(prefix.size()).section(u' ', 0, 0);
    // Only a plain dotted number is shown: the file is the user's and may hold anything.
    for (const QChar c : version) {
        if (!c.isDigit() && c != u'.')
            return {};
    }
    // The loop above passes an empty string and one like ".5"; this check also requires a leading
    // digit.
    if (version.isEmpty() || !version.front().isDigit())
        return {};
    return version;
}

QString InnoSetupStateText(const QString &ACompilerDir)
{
    const QString dir = CompilerFolder(ACompilerDir);
    // An empty result makes the strip show the install button instead of a label.
    if (!HoldsCompilerLibrary(dir))
        return {};
    const QString version = InstalledInnoSetupVersion(dir);
    if (!version.isEmpty())
        return QStringLiteral("Inno Setup %1 found").arg(version);
    // This is used when the marker is missing or unreadable, or holds no plain version.
    return QStringLiteral("Inno Setup found in %1").arg(QDir::toNativeSeparators(dir));
}

TWelcomeStrip::TWelcomeStrip(QAction *AWizard, QAction *AOpen, const QString &ACompilerDir, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("WelcomeStrip"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::AlternateBase);
    // Focus may rest on the strip itself, so Esc reaches it after a click on its background.
    setFocusPolicy(Qt::ClickFocus);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 4, 4);

    auto *welcome = new QLabel(QStringLiteral("Welcome to Varnook."), this);
    welcome->setObjectName(QStringLiteral("lblWelcome"));
    layout->addWidget(welcome);

    auto *wizard = new QPushButton(QStringLiteral("New Script Wizard"), this);
    wizard->setObjectName(QStringLiteral("btnWelcomeWizard"));
    connect(wizard, &QPushButton::clicked, AWizard, &QAction::trigger);
    layout->addWidget(wizard);

    auto *open = new QPushButton(QStringLiteral("Open..."), this);
    open->setObjectName(QStringLiteral("btnWelcomeOpen"));
    connect(open, &QPushButton::clicked, AOpen, &QAction::trigger);
    layout->addWidget(open);

    layout->addSpacing(16);
    const QString state = InnoSetupStateText(ACompilerDir);
    // FCompilerLabel stays null on the install branch, and CompilerText relies on that.
    if (!state.isEmpty()) {
        FCompilerLabel = new QLabel(state, this);
        FCompilerLabel->setObjectName(QStringLiteral("lblWelcomeCompiler"));
        layout->addWidget(FCompilerLabel);
    } else {
        auto *install = new QPushButton(QStringLiteral("Install Inno Setup..."), this);
        install->setObjectName(QStringLiteral("btnWelcomeInstall"));
        connect(install, &QPushButton::clicked, this, &TWelcomeStrip::InstallInnoSetupRequested);
        layout->addWidget(install);
    }
    layout->addStretch(1);

    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("btnWelcomeClose"));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &TWelcomeStrip::Dismiss);
    layout->addWidget(close);
}

QString TWelcomeStrip::CompilerText() const
{
    // A null label means the install button is shown, so its caption is returned.
    if (FCompilerLabel)
        return FCompilerLabel->text();
    return QStringLiteral("Install Inno Setup...");
}

void TWelcomeStrip::Dismiss()
{
    hide();
    // Dismissed is emitted after hide, so receivers find the strip already hidden.
    emit Dismissed();
}

void TWelcomeStrip::keyPressEvent(QKeyEvent *event)
{
    // Reaches here from the strip and from its buttons, which leave Esc unhandled.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The modifiers must be exactly none, so Shift+Esc and similar combinations fall through.
        Dismiss();
        event->accept();
        return;
    }
    // Other keys go to QFrame's handler, which leaves them to the parent widget.
    QFrame::keyPressEvent(event);
}

QString InstallInnoSetupText()
{
    return QStringLiteral(
        "Inno Setup was not found.\n\n"
        "To compile setup programs, install the Inno Setup compiler and Wine with the command\n\n"
        "    scripts/install-inno-setup\n\n"
        "from Varnook's source folder, as its README.md describes in the section "
        "\"Compiling real setup programs on Linux\". Varnook finds the compiler there by itself "
        "at its next start.");
}

TWelcomeStrip *AddWelcomeStrip(QMainWindow *AWindow, QAction *AWizard, QAction *AOpen,
                               const QString &ACompilerDir, std::function<void()> AInstall)
{
    // The strip and the old central widget share a new one, so the strip spans the window.
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("WelcomeHolder"));
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *strip = new TWelcomeStrip(AWizard, AOpen, ACompilerDir, holder);
    layout->addWidget(strip);
    // takeCentralWidget returns null when the window has none; then the holder holds only the
    // strip. Stretch factor 1 gives the old central widget all the extra height.
    if (QWidget *central = AWindow->takeCentralWidget())
        layout->addWidget(central, 1);
    // The window takes ownership of the holder, and the holder already owns the strip.
    AWindow->setCentralWidget(holder);
    // With the strip as context, AInstall is disconnected when the strip is destroyed.
    QObject::connect(strip, &TWelcomeStrip::InstallInnoSetupRequested, strip, std::move(AInstall));
    return strip;
}

} // namespace varnook
