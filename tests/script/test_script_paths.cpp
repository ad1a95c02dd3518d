/*
 * Tests the helpers that turn backslash-separated script paths into host paths, expand them
 * against a base folder and resolve them on a case-sensitive disk. Resolution matches each
 * component exactly first and only then ignoring case. The fixture builds a temporary tree whose
 * names differ only in case. Each resolving table runs through both the free ResolveScriptPath and
 * one TScriptPathResolver object, and the two must agree. Everything here is compiled only where
 * Q_OS_WIN is not defined.
 */
#include "script/ScriptPaths.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace varnook;

namespace {

#ifndef Q_OS_WIN

// A small tree with names that differ only in case:
//   Sub/Inner/File.ISS, sub2/a.txt, sub2/A.txt, Two/x.txt, two/x.txt,
//   data (a file), DATA/x.txt, "Z:\lit" (a file whose name looks like a drive path)
class ScriptPathsTree : public ::testing::Test
{
protected:
    // Owns the temporary tree; QTemporaryDir deletes it when the fixture is destroyed.
    QTemporaryDir FDir;
    QString FRoot;

    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FRoot = FDir.path();
        // "Z:\\lit" is one file name here because a backslash is not a folder separator on this
        // host; a later test uses it to show how drive-letter paths are read.
        for (const char *file : {"Sub/Inner/File.ISS", "sub2/a.txt", "sub2/A.txt", "Two/x.txt", "two/x.txt",
                                 "data", "DATA/x.txt", "Z:\\lit"})
            MakeFile(QString::fromUtf8(file));
    }

    void MakeFile(const QString &relative)
    {
        const QString path = FRoot + u'/' + relative;
        // Creates every missing parent folder first. For "data" the parent is FRoot itself, so the
        // file "data" and the folder "DATA" can both exist only on a case-sensitive disk.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        // Opening for writing creates the empty file, and QFile closes it when f leaves scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // Builds the host path a case is expected to resolve to, always with forward slashes.
    QString At(const char *relative) const { return FRoot + u'/' + QString::fromUtf8(relative); }
};

TEST(ScriptPaths, HostAndExpandedForms)
{
    EXPECT_EQ(ScriptPathToHost(QStringLiteral("a\\b\\c.iss")), QStringLiteral("a/b/c.iss"));

    struct Case
    {
        const char *path, *base, *expected;
    };
    // "." and ".." are collapsed after joining, so "..\\x\\.\\y.iss" on "/base/dir" gives
    // "/base/x/y.iss". A leading slash or backslash is rooted on the host. Drive-letter and UNC
    // paths come back unchanged, and empty stays empty.
    const Case cases[] = {
        {"a\\b.iss", "/base", "/base/a/b.iss"},
        {"..\\x\\.\\y.iss", "/base/dir", "/base/x/y.iss"},
        {"/abs\\y.iss", "/base", "/abs/y.iss"},
        {"\\root.iss", "/base", "/root.iss"},
        {"C:\\Program Files\\x.iss", "/base", "C:\\Program Files\\x.iss"},
        {"\\\\server\\share\\x.iss", "/base", "\\\\server\\share\\x.iss"},
        {"", "/base", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExpandScriptPath(QString::fromUtf8(c.path), QString::fromUtf8(c.base)),
                  QString::fromUtf8(c.expected))
            << c.path;

    EXPECT_TRUE(IsScriptPathAbsolute(QStringLiteral("c:\\x")));
    EXPECT_TRUE(IsScriptPathAbsolute(QStringLiteral("\\\\server\\x")));
    EXPECT_TRUE(IsScriptPathAbsolute(QStringLiteral("/x")));
    EXPECT_FALSE(IsScriptPathAbsolute(QStringLiteral("x\\y")));
}

TEST_F(ScriptPathsTree, ResolvesExactThenIgnoringCase)
{
    struct Case
    {
        const char *path, *expected;
    };
    // When no exact match exists, "SUB2\\a.TXT" matches both "a.txt" and "A.txt". The smaller name
    // wins because 'A' (0x41) sorts before 'a' (0x61), giving "sub2/A.txt"; "TWO" picks "Two" over
    // "two" the same way. Folders resolve as well as files.
    const Case cases[] = {
        {"Sub/Inner/File.ISS", "Sub/Inner/File.ISS"},
        {"Sub\\Inner\\File.ISS", "Sub/Inner/File.ISS"},
        {"sub\\INNER\\file.iss", "Sub/Inner/File.ISS"},
        {"Sub\\..\\sub\\Inner", "Sub/Inner"},
        // exact case wins over a name that differs only in case; otherwise the smallest name
        {"sub2\\a.txt", "sub2/a.txt"},
        {"SUB2\\A.txt", "sub2/A.txt"},
        {"SUB2\\a.TXT", "sub2/A.txt"},
        {"TWO\\x.txt", "Two/x.txt"},
        // a folder component skips the file "data" that matches exactly
        {"data\\x.txt", "DATA/x.txt"},
        {"data", "data"},
    };
    // One resolver for the whole table, so later cases read folders listed by earlier ones.
    TScriptPathResolver resolver;
    // The second round repeats every case, so the resolver answers again from folders it already
    // listed and must still match the free function.
    for (int round = 0; round < 2; ++round) {
        for (const Case &c : cases) {
            const QString path = QString::fromUtf8(c.path);
            EXPECT_EQ(ResolveScriptPath(path, FRoot), At(c.expected)) << c.path;
            EXPECT_EQ(resolver.Resolve(path, FRoot), At(c.expected)) << c.path;
        }
    }

    // An absolute path ignores the base "/elsewhere" but is still case-corrected under FRoot.
    EXPECT_EQ(ResolveScriptPath(FRoot + QStringLiteral("/SUB/inner/FILE.iss"), QStringLiteral("/elsewhere")),
              At("Sub/Inner/File.ISS"));
    // ".." from "Sub" steps back to FRoot. "SUB2" then matches "sub2" ignoring case, and "a.txt"
    // matches exactly.
    EXPECT_EQ(ResolveScriptPath(QStringLiteral("..\\SUB2\\a.txt"), At("Sub")), At("sub2/a.txt"));
}

TEST_F(ScriptPathsTree, MissingAndForeignPathsDoNotResolve)
{
    // These cover a null path, a missing file, a missing folder, a path that continues through a
    // file, a drive-letter path and a UNC path. There is also "z:\\LIT", which differs only in
    // case from the file "Z:\\lit" and so shows drive-letter paths get no case-insensitive match,
    // an embedded NUL and one 40000-character component.
    const QString emptyCases[] = {
        QString(),
        QStringLiteral("Sub\\Nope.iss"),
        QStringLiteral("Nope\\File.ISS"),
        QStringLiteral("Sub\\Inner\\File.ISS\\more"),
        QStringLiteral("C:\\Sub\\Inner\\File.ISS"),
        QStringLiteral("z:\\LIT"),
        QStringLiteral("\\\\server\\share\\data"),
        QStringLiteral("Sub") + QChar(u'\0') + QStringLiteral("x"),
        QString(40000, u'a'),
    };
    TScriptPathResolver resolver;
    for (const QString &path : emptyCases) {
        // left(40) keeps the failure message short for the 40000-character case.
        EXPECT_TRUE(ResolveScriptPath(path, FRoot).isEmpty()) << path.left(40).toStdString();
        EXPECT_TRUE(resolver.Resolve(path, FRoot).isEmpty()) << path.left(40).toStdString();
    }

    // A drive-letter path resolves only when it exists exactly as written.
    EXPECT_EQ(ResolveScriptPath(QStringLiteral("Z:\\lit"), FRoot), FRoot + QStringLiteral("/Z:\\lit"));
}

TEST_F(ScriptPathsTree, FileExistsIsForFilesOnly)
{
    // Only regular files count: the folder "Sub\\Inner" and the absent "Other.iss" both give
    // false, even though the folder resolves.
    EXPECT_TRUE(ScriptFileExists(QStringLiteral("sub\\inner\\FILE.ISS"), FRoot));
    EXPECT_FALSE(ScriptFileExists(QStringLiteral("Sub\\Inner"), FRoot));
    EXPECT_FALSE(ScriptFileExists(QStringLiteral("Sub\\Inner\\Other.iss"), FRoot));
    TScriptPathResolver resolver;
    EXPECT_TRUE(resolver.FileExists(QStringLiteral("SUB\\INNER\\file.iss"), FRoot));
    EXPECT_FALSE(resolver.FileExists(QStringLiteral("sub\\inner"), FRoot));
}

TEST_F(ScriptPathsTree, EmptyBaseMeansCurrentFolder)
{
    // The test changes the process-wide current folder, so the old one is saved and put back
    // before any check.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(At("Sub")));
    const QString resolved = ResolveScriptPath(QStringLiteral("inner\\file.iss"), QString());
    const QString expanded = ExpandScriptPath(QStringLiteral("x.iss"), QString());
    QDir::setCurrent(saved);
    EXPECT_EQ(resolved, At("Sub/Inner/File.ISS"));
    // Expansion does not look at the disk, so "x.iss" becomes a path under the current folder
    // "Sub" even though no such file exists.
    EXPECT_EQ(expanded, At("Sub/x.iss"));
}

#endif

} // namespace
