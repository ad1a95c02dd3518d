// Dropping registry export files: every ".reg" file imported in one addition each, other files
// passed over, and refused files and skipped lines reported together in one warning.

#include "dialogs/RegistryImport.h"

#include "../ScriptedMessages.h"
#include "../TestApplication.h"
#include "../TestFiles.h"
#include "../script/QStringPrinter.h"

#include "script/InnoScript.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace varnook {
namespace {

struct ImportRegistryTest : ::testing::Test
{
    // The script already holds one registry entry and a following [Files] section, so the tests
    // can check that imports append inside [Registry] and leave the next section alone.
    ImportRegistryTest()
    {
        test::TestApplication();
        Doc.Script().Assign({"[Setup]", "AppName=Test", "", "[Registry]", "Root: HKCU; SubKey: Kept", "",
                             "[Files]", "Source: a.txt; DestDir: {app}"});
        Doc.SetChanged(false);
    }
    QString Write(const QString &AName, const QByteArray &AData)
    {
        const QString path = Dir.filePath(AName);
        test::WriteTestFile(path, AData);
        return path;
    }
    // Collects the text of each line the document gives for the [Registry] section, including the
    // blank line before the next section.
    QStringList Registry() const
    {
        TNumberedLines lines;
        Doc.SectionStrings(u"[Registry]", lines);
        QStringList texts;
        for (const TNumberedLine &l : lines)
            texts.append(l.Text);
        return texts;
    }

    QTemporaryDir Dir;
    TInnoScript Doc;
    test::TScriptedMessages Messages;
};

TEST_F(ImportRegistryTest, RegFilesAreImportedInOrderAndOthersPassedOver)
{
    // The extension check ignores case, so first.REG is taken, while notes.txt is passed over even
    // though it holds registry text.
    const QString first =
        Write(QStringLiteral("first.REG"), "REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"X\"=\"1\"\r\n");
    const QString text =
        Write(QStringLiteral("notes.txt"), "REGEDIT4\r\n[HKEY_CURRENT_USER\\T]\r\n\"X\"=\"1\"\r\n");
    const QString second =
        Write(QStringLiteral("second.reg"), "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\B]\r\n@=dword:00000002\r\n");
    ASSERT_TRUE(ImportRegFiles(Doc, {first, text, second}, &Messages));
    EXPECT_TRUE(Doc.Changed());
    EXPECT_TRUE(Messages.Texts.isEmpty());
    // Trace: HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE become HKCU and HKLM. "X"="1" becomes a
    // string value. @=dword:00000002 is the default value, so it has no ValueName and its data is
    // written as $00000002. Each new line ends with "; ", and the blank line stays last.
    EXPECT_EQ(Registry(),
              QStringList({"Root: HKCU; SubKey: Kept",
                           "Root: HKCU; SubKey: A; ValueType: string; ValueName: X; ValueData: 1; ",
                           "Root: HKLM; SubKey: B; ValueType: dword; ValueData: $00000002; ", ""}));
    Doc.RegistryEntries().Refresh();
    // Three entries: the kept one plus one per imported file.
    EXPECT_EQ(Doc.RegistryEntries().Count(), 3);
    // The section after it is untouched.
    EXPECT_EQ(Doc.Script().Lines().mid(Doc.Script().Count() - 2),
              QStringList({"[Files]", "Source: a.txt; DestDir: {app}"}));
}

TEST_F(ImportRegistryTest, RefusedFilesAndSkippedLinesInOneWarning)
{
    const QString missing = Dir.filePath(QStringLiteral("missing.reg"));
    // This file has no header line, so it is refused as not an export. In partly.reg,
    // "Bad"=dword:1 and NoQuotes=1 are the two skipped lines, while "X" is still imported.
    const QString notReg = Write(QStringLiteral("fake.reg"), "[HKEY_CURRENT_USER\\A]\r\n\"X\"=\"1\"\r\n");
    const QString partly =
        Write(QStringLiteral("partly.reg"), "REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"X\"=\"1\"\r\n"
                                            "\"Bad\"=dword:1\r\nNoQuotes=1\r\n");
    const QString oneBad =
        Write(QStringLiteral("one.reg"), "REGEDIT4\r\n[HKEY_CURRENT_USER\\B]\r\n\"Y\"=hex:zz\r\n");
    // The call succeeds because partly.reg added a value, even though the other files were refused
    // or only partly read.
    ASSERT_TRUE(ImportRegFiles(Doc, {missing, notReg, partly, oneBad}, &Messages));
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_EQ(Messages.Icons.first(), TMsgIcon::Warning);
    // All problems from every file come in one warning with only an OK button.
    EXPECT_EQ(Messages.Buttons.first(), QMessageBox::StandardButtons(QMessageBox::Ok));
    const QString text = Messages.Texts.first();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(missing) + ": not imported. The file cannot be read"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(notReg) +
                              ": not imported. This is not a registry export file"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(partly) + ": 2 lines could not be read"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(oneBad) + ": 1 line could not be read"))
        << text.toStdString();
    // Only the sound value of the partly read file; nothing of the refused ones.
    EXPECT_EQ(Registry(),
              QStringList({"Root: HKCU; SubKey: Kept",
                           "Root: HKCU; SubKey: A; ValueType: string; ValueName: X; ValueData: 1; ", ""}));
}

TEST_F(ImportRegistryTest, NothingImportedLeavesTheDocumentAlone)
{
    const QString notReg = Write(QStringLiteral("fake.reg"), "plain text\r\n");
    const QString other = Write(QStringLiteral("a.ini"), "[x]\r\na=b\r\n");
    // A file without the ".reg" extension is passed over silently and counts as nothing imported.
    EXPECT_FALSE(ImportRegFiles(Doc, {other}, &Messages));
    EXPECT_TRUE(Messages.Texts.isEmpty());
    EXPECT_FALSE(ImportRegFiles(Doc, {notReg}, &Messages));
    EXPECT_EQ(Messages.Texts.size(), 1);
    const QString headerOnly =
        Write(QStringLiteral("empty.reg"), "Windows Registry Editor Version 5.00\r\n\r\n");
    // A file with only the header is read but holds no keys, adding a second message.
    EXPECT_FALSE(ImportRegFiles(Doc, {headerOnly}, &Messages));
    ASSERT_EQ(Messages.Texts.size(), 2);
    EXPECT_TRUE(
        Messages.Texts.last().contains(QDir::toNativeSeparators(headerOnly) + ": holds no registry keys"))
        << Messages.Texts.last().toStdString();
    // With nothing imported, the modified flag stays clear and the section keeps just its original
    // entry.
    EXPECT_FALSE(Doc.Changed());
    EXPECT_EQ(Registry(), QStringList({"Root: HKCU; SubKey: Kept", ""}));
}

} // namespace
} // namespace varnook
