/*
 * Drives the Files page commands on a real temporary folder: dropping and inserting host files and
 * folders, the list's drag-and-drop and Enter signals, converting entry sources between drive form
 * and paths relative to the script, and verifying that sources exist. Each test creates its files
 * under m_root, loads a script, and passes m_doc and m_drives to the command it tests. Expected
 * sources are built with Z, which maps a host path to its drive form through the same m_drives the
 * commands use. AsAdded strips the trailing blank from expected lines, because that is how newly
 * added lines appear in the script.
 */
#include "PagesTestSupport.h"

#include "../TestFiles.h"
#include "../script/QStringPrinter.h"

#include "pages/FilesPageCommands.h"

#include <QDir>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace varnook;
using namespace varnook::test;

namespace {

// Added entry lines go into the script without the blank after their last semicolon.
QStringList AsAdded(QStringList lines)
{
    // Only trailing spaces are removed, so lines such as "[Files]" or already stripped entries
    // pass through unchanged.
    for (QString &line : lines)
        while (line.endsWith(u' '))
            line.chop(1);
    return lines;
}

class FilesPageCommands : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        ASSERT_TRUE(m_tmp.isValid());
        // The canonical path gives At and Z one fixed spelling of the root.
        m_root = QDir(m_tmp.path()).canonicalPath();
    }
    QString At(const QString &relative) const { return m_root + u'/' + relative; }
    // The drive form of a host path under the temporary folder.
    QString Z(const QString &relative) const { return m_drives.ToScript(At(relative)); }

    QTemporaryDir m_tmp;
    QString m_root;
    TWineDrives m_drives; // Z: for the root only, whatever the user's own prefix holds
};

TEST_F(FilesPageCommands, FolderDropWithAndWithoutSubDirectories)
{
    // Sub holds both a .dll and a .txt, so the filter matters there, and c.dll sits in a hidden
    // folder, which no case below adds.
    WriteTestFile(At("Proj/Bin/a.dll"), {});
    WriteTestFile(At("Proj/Bin/Sub/b.dll"), {});
    WriteTestFile(At("Proj/Bin/Sub/notes.txt"), {});
    WriteTestFile(At("Proj/Bin/.hidden/c.dll"), {});
    const struct
    {
        const char *Name;
        TAddDirectoryOptions Options;
        QStringList Expected;
    } cases[] = {
        {"all",
         {true, true, true, "*.dll"},
         {"[Dirs]", "Name: {app}\\Bin; ", "Name: {app}\\Bin\\Sub; ", "", "[Files]",
          "Source: " + Z("Proj/Bin/a.dll") + "; DestDir: {app}\\Bin\\; ",
          "Source: " + Z("Proj/Bin/Sub/b.dll") + "; DestDir: {app}\\Bin\\Sub\\; "}},
        {"no sub directories",
         {true, false, true, "*.dll"},
         {"[Dirs]", "Name: {app}\\Bin; ", "", "[Files]",
          "Source: " + Z("Proj/Bin/a.dll") + "; DestDir: {app}\\Bin\\; "}},
        {"sub directories only, every file",
         {false, true, true, "*.*"},
         {"[Dirs]", "Name: {app}\\Bin\\Sub; ", "", "[Files]",
          "Source: " + Z("Proj/Bin/a.dll") + "; DestDir: {app}\\Bin\\; ",
          "Source: " + Z("Proj/Bin/Sub/b.dll") + "; DestDir: {app}\\Bin\\Sub\\; ",
          "Source: " + Z("Proj/Bin/Sub/notes.txt") + "; DestDir: {app}\\Bin\\Sub\\; "}},
        {"folders only",
         {true, true, false, "*.*"},
         {"[Dirs]", "Name: {app}\\Bin; ", "Name: {app}\\Bin\\Sub; "}},
    };
    for (const auto &c : cases) {
        // Each case starts from an empty script, so both sections are created, with a blank line
        // between them.
        Load({});
        int asked = 0;
        DropPaths(
            m_doc, {At("Proj/Bin")},
            [&] {
                ++asked;
                return std::optional(c.Options);
            },
            m_drives);
        // The options callback is asked exactly once for the one dropped folder.
        EXPECT_EQ(asked, 1) << c.Name;
        EXPECT_EQ(Lines(), AsAdded(c.Expected)) << c.Name;
    }
}

TEST_F(FilesPageCommands, DropMixesFilesAndFoldersInOrderAndCancelSkipsTheFolder)
{
    WriteTestFile(At("one.txt"), {});
    WriteTestFile(At("Data/x.bin"), {});
    WriteTestFile(At("two.txt"), {});
    Load({"[Files]", "Source: old.txt; DestDir: {app}"});
    DropPaths(
        m_doc, {At("one.txt"), At("Data"), At("two.txt")},
        [] { return std::optional<TAddDirectoryOptions>(); }, m_drives);
    EXPECT_EQ(Lines(), AsAdded({"[Files]", "Source: old.txt; DestDir: {app}",
                                "Source: " + Z("one.txt") + "; DestDir: {app}; ",
                                "Source: " + Z("two.txt") + "; DestDir: {app}; "}));
}

TEST_F(FilesPageCommands, InsertFilesWritesDriveFormInOrder)
{
    Load({"[Setup]", "AppName=x"});
    InsertFiles(m_doc, {At("b file.txt"), At("a.txt")}, m_drives);
    // The [Files] section is created after [Setup], separated by a blank line. The source
    // containing a space is quoted, and the order given (b before a) is kept.
    EXPECT_EQ(Lines(), AsAdded({"[Setup]", "AppName=x", "", "[Files]",
                                "Source: \"" + Z("b file.txt") + "\"; DestDir: {app}; ",
                                "Source: " + Z("a.txt") + "; DestDir: {app}; "}));
}

TEST_F(FilesPageCommands, ListFilesTakesDroppedUrlsAndEnter)
{
    Load({"[Files]", "Source: a.txt; DestDir: {app}"});
    TSectionPage &page = Shown(PageIndex::Files);
    TFileListEvents events(page.List());
    QSignalSpy dropped(&events, &TFileListEvents::PathsDropped);
    QSignalSpy enter(&events, &TFileListEvents::EnterPressed);
    QMimeData data;
    // Only local-file URLs are passed on, so the https URL is dropped. The missing Dir path is
    // still passed, because existence is not checked here.
    data.setUrls({QUrl::fromLocalFile(At("a.txt")), QUrl("https://example.invalid/x"),
                  QUrl::fromLocalFile(At("Dir"))});
    QWidget *viewport = page.List()->viewport();
    QDragEnterEvent enterEvent(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                               Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enterEvent);
    EXPECT_TRUE(enterEvent.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toStringList(), QStringList({At("a.txt"), At("Dir")}));
    QTest::keyClick(page.List(), Qt::Key_Return);
    EXPECT_EQ(enter.count(), 1);

    QMimeData text;
    text.setText("not a file");
    // Data with text only is refused at drag enter, so no drop can follow.
    QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &textEnter);
    EXPECT_FALSE(textEnter.isAccepted());
}

TEST_F(FilesPageCommands, ConvertSelectionSkipsFoldersAndUnselectedFiles)
{
    m_doc.SetFilename(At("setup.iss"));
    Load({"[Dirs]", "Name: {app}\\d", "", "[Files]", "Source: " + Z("files/a.txt") + "; DestDir: {app}",
          "Source: other.txt; DestDir: {app}", "Source: sub\\b.txt; DestDir: {app}"});
    TSectionPage &page = Shown(PageIndex::Files);
    // With nothing selected the call reports false and changes nothing.
    EXPECT_FALSE(ConvertSelectedFilePaths(page, false, m_drives)); // nothing selected
    // Row 0 is the directory, which is skipped. Row 1 becomes relative to the folder of setup.iss
    // ("files\a.txt") and is rewritten with a trailing "; ", while row 2 is not selected.
    Select(PageIndex::Files, {0, 1, 3});
    EXPECT_TRUE(ConvertSelectedFilePaths(page, false, m_drives));
    EXPECT_EQ(Lines()[4], QStringLiteral("Source: files\\a.txt; DestDir: {app}; "));
    EXPECT_EQ(Lines()[5], QStringLiteral("Source: other.txt; DestDir: {app}"));
    Select(PageIndex::Files, {1, 2, 3});
    // Converting back to absolute turns every selected file source, relative or not, into drive
    // form. The directory line stays as loaded.
    EXPECT_TRUE(ConvertSelectedFilePaths(page, true, m_drives));
    EXPECT_EQ(Lines().mid(4), QStringList({"Source: " + Z("files/a.txt") + "; DestDir: {app}; ",
                                           "Source: " + Z("other.txt") + "; DestDir: {app}; ",
                                           "Source: " + Z("sub/b.txt") + "; DestDir: {app}; "}));
    EXPECT_EQ(Lines()[1], QStringLiteral("Name: {app}\\d"));
}

TEST_F(FilesPageCommands, SourcesStartingWithAConstantOrADefineAreLeftAlone)
{
    // {src} and {#BinDir} sources, quoted or not, must not be converted either way.
    const QStringList files = {"[Files]", "Source: {src}\\x.cab; DestDir: {app}; Flags: external",
                               "Source: \"{#BinDir}\\a.exe\"; DestDir: {app}",
                               "Source: {#BinDir}\\..\\b.exe; DestDir: {app}"};
    WriteTestFile(At("setup.iss"), {});
    m_doc.SetFilename(At("setup.iss"));
    Load(files);
    TSectionPage &page = Shown(PageIndex::Files);
    for (const bool absolute : {true, false}) {
        Select(PageIndex::Files, {0, 1, 2});
        EXPECT_TRUE(ConvertSelectedFilePaths(page, absolute, m_drives));
        // The lines stay exactly as loaded, without even the trailing "; ", so these entries are
        // not rewritten at all.
        EXPECT_EQ(Lines(), files) << absolute;
    }
    // A new entry of the file dialog is converted the same way.
    for (const bool relative : {true, false}) {
        SetUseRelativePaths(m_doc, relative);
        TInnoScriptFile added;
        added.SetSource(QStringLiteral("{#BinDir}\\c.exe"));
        ConvertNewFileSource(added, m_doc, m_drives);
        EXPECT_EQ(added.Source(), QStringLiteral("{#BinDir}\\c.exe")) << relative;
    }
}

TEST_F(FilesPageCommands, UseRelativePathsGovernsOnlyNewFiles)
{
    Load({"[Files]", "Source: " + Z("x/a.txt") + "; DestDir: {app}"});
    TInnoScriptFile added;
    added.SetSource(Z("x/new.txt"));
    // With no filename set there is no folder to be relative to, so the source stays in drive
    // form.
    ConvertNewFileSource(added, m_doc, m_drives); // never saved: left as it is
    EXPECT_EQ(added.Source(), Z("x/new.txt"));

    WriteTestFile(At("setup.iss"), {});
    m_doc.SetFilename(At("setup.iss"));
    SetUseRelativePaths(m_doc, true);
    EXPECT_TRUE(UseRelativePaths(m_doc));
    // Turning the option on does not touch existing entries.
    EXPECT_EQ(Lines()[1], "Source: " + Z("x/a.txt") + "; DestDir: {app}");
    ConvertNewFileSource(added, m_doc, m_drives);
    // The new source becomes relative to the script's folder, using backslashes.
    EXPECT_EQ(added.Source(), QStringLiteral("x\\new.txt"));

    SetUseRelativePaths(m_doc, false);
    EXPECT_FALSE(UseRelativePaths(m_doc));
    ConvertNewFileSource(added, m_doc, m_drives);
    EXPECT_EQ(added.Source(), Z("x/new.txt"));
    // Turning it off converts new sources back to drive form and writes the setting into the
    // script as a line.
    EXPECT_TRUE(m_doc.Script().Lines().contains(QStringLiteral("UseRelativePaths=false")));
}

TEST_F(FilesPageCommands, VerifyExpandsDefinesAndReadsBothPathForms)
{
    WriteTestFile(At("Build/App.exe"), {});
    WriteTestFile(At("setup.iss"), {});
    m_doc.SetFilename(At("setup.iss"));
    // ZDir names "build" in lower case and the second entry asks for APP.EXE, yet that entry is
    // not reported, so the lookup ignores case. build\app.exe is resolved against the folder of
    // setup.iss.
    Load({"#define SrcDir \"" + At("Build") + "\"", "#define ZDir \"" + Z("build") + "\"", "[Files]",
          "Source: {#SrcDir}\\app.exe; DestDir: {app}", "Source: \"{#ZDir}\\APP.EXE\"; DestDir: {app}",
          "Source: build\\app.exe; DestDir: {app}", "Source: {#SrcDir}\\missing.dll; DestDir: {app}",
          "Source: {#Unknown}\\x.dll; DestDir: {app}"});
    const QStringList missing = VerifyFiles(m_doc);
    // A missing file is reported with its define expanded, while an unknown define is left as
    // written.
    EXPECT_EQ(missing, QStringList({At("Build") + "\\missing.dll", "{#Unknown}\\x.dll"}));
    // Verifying only reads the document and never marks it changed.
    EXPECT_FALSE(m_doc.Changed());
    // The heading is followed by "\r\r", and the paths are joined with "\r\n".
    EXPECT_EQ(VerifyFilesMessage(missing), "The following files do not appear to exist...\r\r" + At("Build") +
                                               "\\missing.dll\r\n{#Unknown}\\x.dll");
    EXPECT_EQ(VerifyFilesMessage({}), QStringLiteral("All files exist."));
}

} // namespace
