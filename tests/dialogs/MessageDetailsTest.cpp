/*
 * Tests how messages are read from a Default.isl file and edited in the standard and custom
 * message dialogs. TDefaultMessages supplies the IDs and default texts the standard dialog offers.
 * LinesToMessage and MessageToLines convert between the editor's line breaks and the script's %n.
 * The dialog tests load sections into the fixture document and open a dialog over one of its
 * message entries through OpenMessage. They then check the stored text, the refusals recorded in
 * m_messages, focus order, Esc and the changed flag.
 */
#include "SetupPagesTestSupport.h"

#include "../TestFiles.h"

#include "dialogs/CustomMessageDetails.h"
#include "dialogs/DefaultMessages.h"
#include "dialogs/MessageDetails.h"
#include "script/Entries.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

using namespace varnook;
using namespace varnook::test;

namespace {

// A UTF-8 messages file in the test data, used as the standard dialog's source of IDs and default
// texts.
const QString kUtf8File = kMessagesData + "/Default.isl";
// Where an installed compiler is looked for; the test that reads it is skipped when nothing is
// there.
const QString kRealCompilerDir = QDir::homePath() + "/.local/share/Varnook/innosetup";

TEST(DefaultMessages, ReadsTheMessagesSectionInTheFilesOwnEncoding)
{
    const TDefaultMessages utf8(kUtf8File);
    EXPECT_EQ(utf8.MessageIDs(),
              QStringList({"apostrophe", "ButtonNext", "ExitSetupTitle", "SetupAppTitle", "WelcomeLabel2"}));
    // IDs are matched ignoring case, and each %n in a default text comes back as a line break.
    EXPECT_EQ(utf8.DefaultText("apostrophe"), QString::fromUtf8("G\u00e4ste \u2013 caf\u00e9"));
    EXPECT_EQ(utf8.DefaultText("welcomelabel2"),
              QStringLiteral("This will install [name/ver].\n\nIt is recommended that you close all other "
                             "applications."));
    EXPECT_EQ(utf8.DefaultText("NameAndVersion"), QString()); // another section
    EXPECT_EQ(utf8.DefaultText("NoSuchID"), QString());

    // Without a mark the file is ANSI, as Inno Setup reads it, even where its bytes would pass for UTF-8.
    const TDefaultMessages ansi(kMessagesData + "/ansi/Default.isl");
    EXPECT_EQ(ansi.MessageIDs(), QStringList({"PriceLabel", "SetupAppTitle"}));
    EXPECT_EQ(ansi.DefaultText("PriceLabel"), QString::fromUtf8("\u20ac 5 \u2013 G\u00e4ste"));
    // Even bytes that are valid UTF-8 are read here as one character per byte.
    EXPECT_EQ(TDefaultMessages(kMessagesData + "/ansi-valid-utf8/Default.isl").DefaultText("Word"),
              QString::fromUtf8("\u00c3\u00a9t\u00c3\u00a9"));

    const TDefaultMessages missing(kMessagesData + "/none/Default.isl");
    EXPECT_TRUE(missing.MessageIDs().isEmpty());
    EXPECT_TRUE(missing.DefaultText("SetupAppTitle").isEmpty());
    // A folder or an empty path gives no IDs rather than failing.
    EXPECT_TRUE(TDefaultMessages(kMessagesData).MessageIDs().isEmpty()); // a folder
    EXPECT_TRUE(TDefaultMessages(QString()).MessageIDs().isEmpty());
}

TEST(DefaultMessages, IsReadAnewAndFoundInTheCompilerFolderWhateverTheCase)
{
    QTemporaryDir tmp;
    // With no folder there is no file; when the folder has no such file, the expected path is
    // still returned.
    EXPECT_EQ(DefaultMessagesFile(QString()), QString());
    EXPECT_EQ(DefaultMessagesFile(tmp.path()), tmp.path() + "/Default.isl"); // absent: the expected name
    WriteTestFile(tmp.path() + "/DEFAULT.ISL", "[Messages]\r\nA=1\r\n");
    // The file is found whatever the case of its name, and a trailing slash on the folder is
    // accepted.
    const QString file = DefaultMessagesFile(tmp.path() + "/");
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("DEFAULT.ISL"));
    const TDefaultMessages messages(file);
    EXPECT_EQ(messages.DefaultText("A"), QStringLiteral("1"));
    // The file is read again on each query, so rewriting it under the same object changes both the
    // text and the ID list.
    WriteTestFile(file, "[Messages]\r\nA=2%n3\r\nB=4\r\n");
    EXPECT_EQ(messages.DefaultText("A"), QStringLiteral("2\n3"));
    EXPECT_EQ(messages.MessageIDs(), QStringList({"A", "B"}));
    // A translation saved as UTF-16 names its encoding by its mark.
    const QString text = QString::fromUtf8("[Messages]\r\nA=\u00dcbersicht\r\n");
    // A UTF-16 byte-order mark followed by the text's 16-bit code units as they are stored in
    // memory.
    WriteTestFile(file, QByteArray("\xFF\xFE") +
                            QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
    EXPECT_EQ(messages.DefaultText("a"), QString::fromUtf8("\u00dcbersicht"));
}

TEST(DefaultMessages, TheInstalledInnoSetupFile)
{
    const QString file = DefaultMessagesFile(kRealCompilerDir);
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << "No Inno Setup installed under " << kRealCompilerDir.toStdString();
    const TDefaultMessages messages(file);
    const QStringList ids = messages.MessageIDs();
    // A full install has over two hundred IDs, and keys of [LangOptions] are not among them.
    EXPECT_GT(ids.size(), 200);
    for (const char *id : {"SetupAppTitle", "ButtonNext", "WelcomeLabel2", "ExitSetupMessage"})
        EXPECT_TRUE(ids.contains(QString::fromLatin1(id))) << id;
    EXPECT_FALSE(ids.contains("LanguageName")); // [LangOptions]
    EXPECT_EQ(messages.DefaultText("SetupAppTitle"), QStringLiteral("Setup"));
    EXPECT_TRUE(messages.DefaultText("WelcomeLabel2").contains(u'\n'));
}

TEST(DefaultMessages, LineBreaksAndPercentN)
{
    struct
    {
        const char *Lines;
        const char *Message;
    } cases[] = {
        {"one\ntwo", "one%ntwo"}, {"one\r\ntwo", "one%ntwo"}, {"a\r\rb", "a%n%nb"}, {"plain", "plain"}};
    // LF, CRLF and a lone CR each become one %n, so two CRs in a row give two.
    for (const auto &c : cases)
        EXPECT_EQ(LinesToMessage(c.Lines), QString::fromLatin1(c.Message)) << c.Message;
    // The reverse turns every %n into a line break, a final one included.
    EXPECT_EQ(MessageToLines("one%ntwo%n"), QStringLiteral("one\ntwo\n"));
}

class MessageDetails : public SetupPagesTest
{
protected:
    // Builds either dialog over AMessage with the fixture's services and any extra arguments, such
    // as the standard dialog's Default.isl path, and calls Initialize before returning it.
    template <class T, class... TArgs>
    std::unique_ptr<T> OpenMessage(TInnoScriptMessage *AMessage, TArgs... AArgs)
    {
        auto dialog = std::make_unique<T>(AMessage, m_services, AArgs...);
        dialog->Initialize();
        return dialog;
    }
    // The texts of all the combo's items, in order.
    static QStringList Items(const QComboBox *ACombo)
    {
        QStringList items;
        for (int i = 0; i < ACombo->count(); ++i)
            items.append(ACombo->itemText(i));
        return items;
    }
};

TEST_F(MessageDetails, StandardMessageLoadsIdDefaultTextLanguageAndLines)
{
    LoadSections({"[Languages]", "Name: en; MessagesFile: compiler:Default.isl",
                  "Name: de; MessagesFile: compiler:Languages\\German.isl", "", "[Messages]",
                  "de.WelcomeLabel2=Willkommen%nbeim Setup"});
    // Item 0 is the de.WelcomeLabel2 line, whose language prefix is split off into the languages
    // combo.
    auto *message = Doc().Messages().Items(0);
    auto dialog = OpenMessage<TfrmMessageDetails>(message, kUtf8File);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Message"));
    EXPECT_EQ(Items(dialog->cbMessageID()), TDefaultMessages(kUtf8File).MessageIDs());
    EXPECT_EQ(dialog->cbMessageID()->currentText(), QStringLiteral("WelcomeLabel2"));
    EXPECT_TRUE(dialog->edtDefaultMessage()->toPlainText().startsWith("This will install [name/ver].\n\n"));
    EXPECT_TRUE(dialog->edtDefaultMessage()->isReadOnly());
    EXPECT_EQ(dialog->edtCustomMessage()->toPlainText(), QStringLiteral("Willkommen\nbeim Setup"));
    // The languages combo starts with an empty item for no language, followed by the script's
    // languages in order.
    EXPECT_EQ(Items(dialog->cbLanguages()), QStringList({"", "en", "de"}));
    EXPECT_EQ(dialog->cbLanguages()->currentText(), QStringLiteral("de"));
    // Every ID with the same picture, 30 pixels high, twenty rows to a drop-down.
    EXPECT_EQ(dialog->cbMessageID()->maxVisibleItems(), 20);
    EXPECT_FALSE(dialog->cbMessageID()->isEditable());
    for (int i = 0; i < dialog->cbMessageID()->count(); ++i) {
        EXPECT_FALSE(dialog->cbMessageID()->itemIcon(i).isNull());
        EXPECT_EQ(dialog->cbMessageID()->view()->sizeHintForRow(i), 30);
    }
    EXPECT_FALSE(Doc().Changed());

    // Another ID shows its default text.
    dialog->cbMessageID()->setCurrentText("SetupAppTitle");
    EXPECT_EQ(dialog->edtDefaultMessage()->toPlainText(), QStringLiteral("Setup"));
    // Blanks and line breaks at both ends are trimmed and the inner break is stored as %n;
    // choosing the empty language drops the prefix.
    dialog->edtCustomMessage()->setPlainText("  My\nSetup \n");
    dialog->cbLanguages()->setCurrentIndex(0);
    dialog->OkButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(message->AsText(), QStringLiteral("SetupAppTitle=My%nSetup"));
}

TEST_F(MessageDetails, LanguageDeclaredInAnIncludedFileIsKeptOnOk)
{
    LoadSections({"#include \"Languages.iss\"", "[Languages]", "Name: en; MessagesFile: compiler:Default.isl",
                  "[Messages]", "de.ButtonNext=&Weiter >", "[CustomMessages]", "de.Hello=Hallo"});
    // "de" is not among the loaded [Languages] lines, yet both dialogs show it and keep it on OK.
    auto standard = OpenMessage<TfrmMessageDetails>(Doc().Messages().Items(0), kUtf8File);
    EXPECT_EQ(standard->cbLanguages()->currentText(), QStringLiteral("de"));
    EXPECT_TRUE(standard->PressOK());
    EXPECT_EQ(Doc().Messages().Items(0)->AsText(), QStringLiteral("de.ButtonNext=&Weiter >"));
    auto custom = OpenMessage<TfrmCustomMessageDetails>(Doc().CustomMessages().Items(0));
    custom->edtCustomMessage()->setPlainText("Servus");
    EXPECT_TRUE(custom->PressOK());
    EXPECT_EQ(Doc().CustomMessages().Items(0)->AsText(), QStringLiteral("de.Hello=Servus"));
    // Choosing no language still drops the prefix.
    custom = OpenMessage<TfrmCustomMessageDetails>(Doc().CustomMessages().Items(0));
    // The combo offers "de" as well, after the languages declared in the script.
    EXPECT_EQ(Items(custom->cbLanguages()), QStringList({"", "en", "de"}));
    custom->cbLanguages()->setCurrentIndex(0);
    EXPECT_TRUE(custom->PressOK());
    EXPECT_EQ(Doc().CustomMessages().Items(0)->AsText(), QStringLiteral("Hello=Servus"));
}

TEST_F(MessageDetails, AnUntouchedOkKeepsTheTextToTheLastCharacter)
{
    // A final "%n" (as in a translation's HelpTextNote), no-break spaces at either end and inside, a blank
    // before "%n", a narrow no-break space and a soft hyphen: what the compiler shows, an untouched OK keeps.
    const QString texts[] = {
        QStringLiteral("Read the notes.%n"),
        QString::fromUtf8("\u00a0Indented%nPrice:\u00a05\u00a0\u20ac\u00a0"),
        QString::fromUtf8("one %ntwo\u202fthree\u00adfour"),
        QStringLiteral("%n%nafter two breaks"),
    };
    // Each text is loaded into both sections in turn, and OK without touching the editor must give
    // back exactly the loaded text.
    for (const QString &text : texts) {
        LoadSections({"[Messages]", "WelcomeLabel2=" + text, "[CustomMessages]", "Note=" + text});
        auto standard = OpenMessage<TfrmMessageDetails>(Doc().Messages().Items(0), kUtf8File);
        EXPECT_TRUE(standard->PressOK());
        EXPECT_EQ(Doc().Messages().Items(0)->MessageText(), text);
        auto custom = OpenMessage<TfrmCustomMessageDetails>(Doc().CustomMessages().Items(0));
        EXPECT_TRUE(custom->PressOK());
        EXPECT_EQ(Doc().CustomMessages().Items(0)->MessageText(), text);
    }
}

TEST_F(MessageDetails, AnEditedTextKeepsItsNoBreakSpaces)
{
    LoadSections({"[CustomMessages]", "Price=5 EUR"});
    auto *message = Doc().CustomMessages().Items(0);
    auto dialog = OpenMessage<TfrmCustomMessageDetails>(message);
    dialog->show();
    dialog->edtCustomMessage()->setFocus();
    dialog->edtCustomMessage()->moveCursor(QTextCursor::End);
    // Typed no-break spaces, then Return and a trailing blank: the blank is trimmed, the no-break
    // spaces are kept and Return becomes %n.
    QTest::keyClicks(dialog->edtCustomMessage(), QString::fromUtf8("\u00a0/\u00a0piece\u00a0"));
    QTest::keyClick(dialog->edtCustomMessage(), Qt::Key_Return);
    QTest::keyClicks(dialog->edtCustomMessage(), "net ");
    EXPECT_TRUE(dialog->PressOK());
    EXPECT_EQ(message->MessageText(), QString::fromUtf8("5 EUR\u00a0/\u00a0piece\u00a0%nnet"));

    LoadSections({"[Messages]", "SetupAppTitle=Setup"});
    auto *standard = Doc().Messages().Items(0);
    auto details = OpenMessage<TfrmMessageDetails>(standard, kUtf8File);
    // In the standard dialog too, a trailing newline is dropped while the no-break space stays.
    details->edtCustomMessage()->setPlainText(QString::fromUtf8("My\u00a0Setup\n"));
    EXPECT_TRUE(details->PressOK());
    EXPECT_EQ(standard->MessageText(), QString::fromUtf8("My\u00a0Setup"));
}

TEST_F(MessageDetails, WithoutDefaultIslNothingCanBeChosenAndOkIsRefused)
{
    LoadSections({"[Messages]", "SetupAppTitle=Mine"});
    auto *message = Doc().Messages().Items(0);
    // The path names a file that does not exist, so no IDs are offered.
    auto dialog = OpenMessage<TfrmMessageDetails>(message, kMessagesData + "/none/Default.isl");
    EXPECT_EQ(dialog->cbMessageID()->count(), 0);
    EXPECT_TRUE(dialog->edtDefaultMessage()->toPlainText().isEmpty());
    EXPECT_EQ(dialog->edtCustomMessage()->toPlainText(), QStringLiteral("Mine"));
    dialog->show();
    // With no ID chosen, OK is refused by a message box, the dialog stays open and the entry is
    // unchanged; Cancel then closes it.
    dialog->OkButton()->click();
    EXPECT_EQ(m_messages.Texts, QStringList{"Please select a \"Message ID\""});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(message->AsText(), QStringLiteral("SetupAppTitle=Mine"));
    dialog->CancelButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Lines()[1], QStringLiteral("SetupAppTitle=Mine"));
}

TEST_F(MessageDetails, ChoosingAnIdByKeyMovesToTheCustomTextAndTabSkipsTheDefault)
{
    LoadSections({});
    // A message outside any document, so only the object itself can change.
    TInnoScriptStandardMessage message;
    auto dialog = OpenMessage<TfrmMessageDetails>(&message, kUtf8File);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_EQ(QApplication::focusWidget(), dialog->cbMessageID());
    // Tab goes from the ID combo to the custom text and then to the languages, skipping the
    // read-only default text.
    QTest::keyClick(dialog->cbMessageID(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->edtCustomMessage());
    QTest::keyClick(dialog->edtCustomMessage(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->cbLanguages());

    dialog->cbMessageID()->setFocus();
    // Down on the combo with no current item picks the first ID and moves focus to the custom
    // text.
    QTest::keyClick(dialog->cbMessageID(), Qt::Key_Down);
    EXPECT_EQ(dialog->cbMessageID()->currentText(), QStringLiteral("apostrophe"));
    EXPECT_EQ(dialog->edtDefaultMessage()->toPlainText(), QString::fromUtf8("G\u00e4ste \u2013 caf\u00e9"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->edtCustomMessage());
    QTest::keyClicks(dialog->edtCustomMessage(), "Guests");
    // Esc after typing rejects, and the message keeps its empty ID.
    QTest::keyClick(dialog->edtCustomMessage(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(message.MessageID(), QString());
}

TEST_F(MessageDetails, CustomMessageOnTwoLinesIsStoredWithPercentNAndReopensOnTwoLines)
{
    LoadSections(
        {"[Languages]", "Name: en; MessagesFile: compiler:Default.isl", "[CustomMessages]", "en.Hello=Hi"});
    auto *message = Doc().CustomMessages().Items(0);
    auto dialog = OpenMessage<TfrmCustomMessageDetails>(message);
    EXPECT_EQ(dialog->edtMessageID()->text(), QStringLiteral("Hello"));
    EXPECT_EQ(dialog->cbLanguages()->currentText(), QStringLiteral("en"));
    EXPECT_FALSE(dialog->edtCustomMessage()->acceptRichText());
    // Trailing empty lines are dropped when the text is stored.
    dialog->edtCustomMessage()->setPlainText("Hello\nWorld\n\n");
    dialog->OkButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(message->AsText(), QStringLiteral("en.Hello=Hello%nWorld"));

    dialog = OpenMessage<TfrmCustomMessageDetails>(message);
    EXPECT_EQ(dialog->edtCustomMessage()->toPlainText(), QStringLiteral("Hello\nWorld"));
    // On reopening, the stored %n splits the text into two blocks again.
    EXPECT_EQ(dialog->edtCustomMessage()->document()->blockCount(), 2);
}

TEST_F(MessageDetails, CustomMessageRefusesAMissingIdOrTextWithTheMessageBox)
{
    static const char kNotAnIdentifier[] =
        "A \"Message ID\" can hold only letters, digits and \"_\", and cannot start with a digit";
    struct
    {
        const char *ID;
        const char *Text;
        const char *Message;
    } cases[] = {
        {"", "text", "Please enter a \"Message ID\""},
        {"  ", "", "Please enter a \"Message ID\""},
        {"MyID", " \n ", "Please enter a \"Mesage\" value"},
        {"My=ID", "text", "A \"Message ID\" cannot contain \"=\""},
        {"de.Hello", "text", kNotAnIdentifier},
        {"My ID", "text", kNotAnIdentifier},
        {" Spaced", "text", kNotAnIdentifier},
        {"1st", "text", kNotAnIdentifier},
        {"Caf\u00e9", "text", kNotAnIdentifier},
        {"My-ID", "text", kNotAnIdentifier},
    };
    LoadSections({});
    // Each case uses a fresh message outside any document and first clears the recorded texts and
    // icons. A refusal shows one information box, keeps the dialog visible and leaves the ID
    // empty. "=" has its own message. Any other character besides ASCII letters, digits and "_", a
    // leading digit or blank, or a prefix such as "de." gets the identifier message.
    for (const auto &c : cases) {
        m_messages.Texts.clear();
        m_messages.Icons.clear();
        TInnoScriptCustomMessage message;
        auto dialog = OpenMessage<TfrmCustomMessageDetails>(&message);
        dialog->show();
        dialog->edtMessageID()->setText(QString::fromUtf8(c.ID));
        dialog->edtCustomMessage()->setPlainText(c.Text);
        dialog->OkButton()->click();
        EXPECT_EQ(m_messages.Texts, QStringList{c.Message}) << c.ID;
        EXPECT_EQ(m_messages.Icons, QList<TMsgIcon>{TMsgIcon::Information});
        EXPECT_TRUE(dialog->isVisible()) << c.Message;
        EXPECT_TRUE(message.MessageID().isEmpty());
    }
    // Letters, digits and "_" the compiler takes, stored as typed.
    TInnoScriptCustomMessage message;
    auto dialog = OpenMessage<TfrmCustomMessageDetails>(&message);
    dialog->edtMessageID()->setText("_My_ID2");
    dialog->edtCustomMessage()->setPlainText("x");
    EXPECT_TRUE(dialog->PressOK());
    // The ID is stored exactly as typed.
    EXPECT_EQ(message.AsText(), QStringLiteral("_My_ID2=x"));
}

TEST_F(MessageDetails, EscCancelsFromEveryControlOfBothDialogs)
{
    LoadSections({"[CustomMessages]", "Hello=Hi", "[Messages]", "SetupAppTitle=Mine"});
    // Esc is pressed from each named control of a freshly shown dialog, and the script must still
    // be as loaded afterwards.
    for (const char *name : {"edtMessageID", "cbLanguages", "edtCustomMessage", "btnOK"}) {
        auto dialog = OpenMessage<TfrmCustomMessageDetails>(Doc().CustomMessages().Items(0));
        dialog->show();
        ExpectEscCloses(*dialog, name);
    }
    for (const char *name : {"cbMessageID", "edtDefaultMessage", "edtCustomMessage", "cbLanguages"}) {
        auto dialog = OpenMessage<TfrmMessageDetails>(Doc().Messages().Items(0), kUtf8File);
        dialog->show();
        ExpectEscCloses(*dialog, name);
    }
    EXPECT_EQ(Lines(), QStringList({"[CustomMessages]", "Hello=Hi", "[Messages]", "SetupAppTitle=Mine"}));
}

TEST_F(MessageDetails, ShowingLeavesTheModifiedFlagAsItWas)
{
    // Loaded with the changed flag clear and then set; showing and cancelling both dialogs must
    // leave the flag and the script's Generation counter as they were.
    for (bool changed : {false, true}) {
        LoadSections({"[Languages]", "Name: en; MessagesFile: compiler:Default.isl", "[Messages]",
                      "SetupAppTitle=Mine", "[CustomMessages]", "Hello=Hi"},
                     changed);
        const quint64 generation = Doc().Script().Generation();
        auto standard = OpenMessage<TfrmMessageDetails>(Doc().Messages().Items(0), kUtf8File);
        standard->show();
        standard->CancelButton()->click();
        auto custom = OpenMessage<TfrmCustomMessageDetails>(Doc().CustomMessages().Items(0));
        custom->show();
        custom->CancelButton()->click();
        EXPECT_EQ(Doc().Changed(), changed);
        EXPECT_EQ(Doc().Script().Generation(), generation);
    }
}

} // namespace
