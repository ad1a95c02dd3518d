// The vocabulary of Inno Setup 6.4's sections, constants and registry roots: its tables hang
// together, and its look-ups read script text as the compiler does.

#include "script/vocabulary/Constants.h"
#include "script/vocabulary/RegistryRoots.h"
#include "script/vocabulary/SectionVocabulary.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

using namespace varnook;

namespace {

// Wraps a Latin-1 C string from the vocabulary tables as a QString, so table names can go into
// QSets and be compared with the char16_t look-up arguments.
QString L(const char *AText)
{
    return QString::fromLatin1(AText);
}

} // namespace

TEST(SectionVocabulary, TablesHangTogether)
{
    // Every check below runs once per section, and SCOPED_TRACE adds the section's name to any
    // failure.
    for (const TSectionDef &section : vocabulary::Sections()) {
        SCOPED_TRACE(section.Name);
        QSet<QString> params;
        for (const TParamDef &param : section.Params)
            params.insert(L(param.Name).toLower());
        // Names are lower-cased before they go into the set, so "DestDir" and "destdir" count as
        // one; a set smaller than the list means some name appears twice in any spelling.
        EXPECT_EQ(params.size(), qsizetype(section.Params.size())) << "a parameter listed twice";

        // The words of one parameter stand together, so WordsOf finds all of them; a word is
        // listed once, for a parameter the section has that takes words.
        QSet<QString> words;
        // Counts the words reached through WordsOf, with one call per distinct parameter that owns
        // words: 3 Flags words and 2 Attribs words must give 5, the length of the whole Words
        // table.
        std::size_t grouped = 0;
        QSet<QString> wordParams;
        for (const TWordDef &word : section.Words)
            wordParams.insert(L(word.Param).toLower());
        for (const QString &param : std::as_const(wordParams)) {
            // Param is given the lower-cased name, so this also relies on Param matching names
            // without regard to case; the ASSERT stops the test before a null def is dereferenced.
            const TParamDef *def = section.Param(param);
            ASSERT_NE(def, nullptr) << param.toStdString();
            // Only Words and Choice parameters may own words; a Text-like parameter with words in
            // the table fails here.
            EXPECT_TRUE(def->Kind == TParamKind::Words || def->Kind == TParamKind::Choice) << def->Name;
            grouped += section.WordsOf(param).size();
        }
        EXPECT_EQ(grouped, section.Words.size()) << "words of one parameter are split up";
        for (const TWordDef &word : section.Words) {
            // The key joins parameter and word with '/', so one word under two parameters is
            // allowed, while a repeat under one parameter fails.
            EXPECT_FALSE(words.contains(L(word.Param) + u'/' + L(word.Word))) << word.Word;
            words.insert(L(word.Param) + u'/' + L(word.Word));
            // Words are stored lower-cased; look-ups in other spellings rely on the
            // case-insensitive matching checked in the next test.
            EXPECT_EQ(L(word.Word), L(word.Word).toLower()) << "the help's spelling";
            // An obsolete word with a non-empty Replacement must name a word the section knows
            // under Flags; an empty Replacement skips the check.
            if (word.State == TWordState::Obsolete && *word.Replacement) {
                EXPECT_NE(section.Word(u"Flags", L(word.Replacement)), nullptr) << word.Replacement;
            }
        }
        // Pairs and needs name current words of the section.
        auto current = [&section](const char *AParam, const char *AWord) {
            // True only for a word that exists and is Current, so a pair or need naming a Removed
            // or Obsolete word fails.
            const TWordDef *word = section.Word(L(AParam), L(AWord));
            return word && word->State == TWordState::Current;
        };
        for (const TExclusivePair &pair : section.Exclusive) {
            EXPECT_TRUE(current(pair.Param, pair.First)) << pair.First;
            EXPECT_TRUE(current(pair.Param, pair.Second)) << pair.Second;
        }
        for (const TFlagNeed &need : section.Needs) {
            // need.Word may be empty, in which case only the parameter must exist; NeededFlag is
            // always looked up under Flags.
            EXPECT_NE(section.Param(L(need.Param)), nullptr) << need.Param;
            if (*need.Word) {
                EXPECT_TRUE(current(need.Param, need.Word)) << need.Word;
            }
            EXPECT_TRUE(current("Flags", need.NeededFlag)) << need.NeededFlag;
        }
        // Every word-list parameter but the registry root (see RegistryRoots) has its words.
        for (const TParamDef &param : section.Params)
            if ((param.Kind == TParamKind::Words || param.Kind == TParamKind::Choice) &&
                QLatin1StringView(param.Name) != QLatin1StringView("Root")) {
                // Fails for a Words or Choice parameter whose table has no entries.
                EXPECT_FALSE(section.WordsOf(L(param.Name)).empty()) << param.Name;
            }
    }
}

TEST(SectionVocabulary, LooksUpAsTheCompilerReads)
{
    // The bracketed header is accepted in lower case.
    ASSERT_NE(vocabulary::Section(u"[files]"), nullptr);
    // Spaces around and inside the brackets, upper case and a name without brackets all give the
    // same pointer, so each section has one table entry.
    EXPECT_EQ(vocabulary::Section(u" [ Files ] "), vocabulary::Section(u"FILES"));
    // Setup, Code, Messages and CustomMessages have no parameter table here, so they come back
    // null, like empty text and empty brackets.
    for (const char16_t *none : {u"Setup", u"[Code]", u"Messages", u"CustomMessages", u"", u"[]"})
        EXPECT_EQ(vocabulary::Section(none), nullptr);

    // Known says whether the look-up should find the parameter or word; Required matters only for
    // a parameter that is found. Mixed spellings such as "FLAGS" and "destdir" exercise
    // case-insensitive matching.
    const struct
    {
        const char16_t *Section;
        const char16_t *Param;
        const char16_t *Word; // null: the parameter alone
        bool Known;
        bool Required;
    } cases[] = {
        {u"Files", u"destdir", nullptr, true, true},
        {u"Files", u"DestName", nullptr, true, false},
        {u"files", u"FLAGS", u"IgnoreVersion", true, false},
        {u"Files", u"Flags", u"signcheck", true, false},
        {u"Files", u"Attribs", u"NotContentIndexed", true, false},
        {u"Files", u"Attribs", u"archive", false, false},
        {u"Files", u"Flags", u"readonly", false, false}, // an attribute, not a flag
        {u"Dirs", u"Flags", u"setntfscompression", true, false},
        {u"Icons", u"Flags", u"preventpinning", true, false},
        {u"Icons", u"AppUserModelToastActivatorCLSID", nullptr, true, false},
        {u"Run", u"Flags", u"logoutput", true, false},
        {u"Run", u"Description", nullptr, true, false},
        {u"Run", u"RunOnceId", nullptr, false, false},
        {u"UninstallRun", u"RunOnceId", nullptr, true, false},
        {u"UninstallRun", u"Description", nullptr, false, false},
        {u"UninstallRun", u"Flags", u"postinstall", false, false},
        {u"UninstallRun", u"Flags", u"nowait", true, false},
        {u"Registry", u"Root", nullptr, true, true},
        {u"Registry", u"ValueType", u"QWORD", true, false},
        {u"InstallDelete", u"Type", u"filesandordirs", true, false},
        {u"Types", u"Components", nullptr, false, false},
        {u"Tasks", u"Components", nullptr, true, false},
        {u"Tasks", u"BeforeInstall", nullptr, false, false},
        {u"Languages", u"MessagesFile", nullptr, true, true},
        {u"Languages", u"MinVersion", nullptr, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Section).toStdString() + " " +
                     QString::fromUtf16(c.Param).toStdString());
        const TSectionDef *section = vocabulary::Section(c.Section);
        ASSERT_NE(section, nullptr);
        // A word case checks only that Word finds or misses it; Required belongs to parameters and
        // is not compared.
        if (c.Word) {
            EXPECT_EQ(section->Word(c.Param, c.Word) != nullptr, c.Known)
                << QString::fromUtf16(c.Word).toStdString();
            continue;
        }
        const TParamDef *param = section->Param(c.Param);
        // Pairs such as Run/Description against UninstallRun/RunOnceId show that each section has
        // its own parameter list.
        EXPECT_EQ(param != nullptr, c.Known);
        // Required is compared only for a found parameter, so the Required field of an unknown
        // case is unused.
        if (param) {
            EXPECT_EQ(param->Required, c.Required);
        }
    }

    // Words the compiler no longer takes are known, with what became of them.
    const TWordDef *folder = vocabulary::SectionNamed("Icons").Word(u"Flags", u"FolderShortcut");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->State, TWordState::Removed);
    const TWordDef *checkbox = vocabulary::SectionNamed("Run").Word(u"Flags", u"showcheckbox");
    ASSERT_NE(checkbox, nullptr);
    EXPECT_EQ(checkbox->State, TWordState::Obsolete);
    // postinstall is the kind of Replacement that the loop in the first test looks up under Flags.
    EXPECT_STREQ(checkbox->Replacement, "postinstall");
}

TEST(SectionVocabulary, PairsTheCompilerRefusesExcludeEachOtherBothWays)
{
    const struct
    {
        const char *Section;
        const char16_t *First;
        const char16_t *Second;
        bool Excluded;
    } cases[] = {
        {"Dirs", u"setntfscompression", u"UnsetNtfsCompression", true},
        {"Dirs", u"UninsNeverUninstall", u"uninsalwaysuninstall", true},
        {"Dirs", u"deleteafterinstall", u"uninsneveruninstall", false},
        {"Run", u"nowait", u"waituntilidle", true},
        {"Run", u"waituntilterminated", u"nowait", true},
        {"Run", u"RunAsOriginalUser", u"runascurrentuser", true},
        {"Run", u"shellexec", u"logoutput", true},
        {"Run", u"logoutput", u"nowait", true},
        {"UninstallRun", u"logoutput", u"runasoriginaluser", false},
        {"Run", u"nowait", u"postinstall", false},
        {"UninstallRun", u"32bit", u"64bit", true},
        {"Files", u"64bit", u"32bit", true},
        {"Files", u"signonce", u"sign", true},
        {"Files", u"deleteafterinstall", u"sharedfile", true},
        {"Files", u"dontcopy", u"sharedfile", false},
        {"Files", u"ignoreversion", u"replacesameversion", false},
        {"Registry", u"uninsdeletekeyifempty", u"uninsdeletekey", true},
        {"INI", u"uninsdeleteentry", u"uninsdeletesectionifempty", false},
        {"Tasks", u"exclusive", u"dontinheritcheck", true},
        {"Components", u"exclusive", u"DontInheritCheck", true},
        {"Icons", u"runminimized", u"runmaximized", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Section);
        // Only the given order is asked of each row; rows such as waituntilterminated/nowait and
        // 64bit/32bit list a pair the other way round from related rows, so both orders are
        // covered.
        EXPECT_EQ(vocabulary::SectionNamed(c.Section).Excludes(u"Flags", c.First, c.Second), c.Excluded)
            << QString::fromUtf16(c.First).toStdString() << " " << QString::fromUtf16(c.Second).toStdString();
        // The same words under Attribs are never excluded, since exclusion belongs to a parameter
        // and not to the words alone.
        EXPECT_FALSE(vocabulary::SectionNamed(c.Section).Excludes(u"Attribs", c.First, c.Second));
    }
}

TEST(ConstantVocabulary, KnowsWhat64KnowsAndWhatBecameOfTheRest)
{
    // Known is the table text the look-up should return, or null when nothing should be found;
    // State and Replacement are checked only for a found constant.
    const struct
    {
        const char16_t *Text;
        const char *Known; // the table's text, or null
        TConstantState State;
        const char *Replacement;
    } cases[] = {
        {u"{app}", "{app}", TConstantState::Current, ""},
        {u"APP", "{app}", TConstantState::Current, ""},
        {u"{dotnet4064}", "{dotnet4064}", TConstantState::Current, ""},
        {u"{dotne4064}", nullptr, TConstantState::Current, ""},
        {u"{autopf64}", "{autopf64}", TConstantState::Current, ""},
        {u"{cm:LaunchProgram,My App}", "{cm:MessageName}", TConstantState::Current, ""},
        {u"{%PATH|c:\\}", "{%NAME|DefaultValue}", TConstantState::Current, ""},
        {u"{\\}", "{\\}", TConstantState::Current, ""},
        {u"{reg:HKA\\Software\\A,Path|x}", "{reg:HKxx\\SubkeyName,ValueName|DefaultValue}",
         TConstantState::Current, ""},
        {u"{pf}", "{pf}", TConstantState::Renamed, "{commonpf}"},
        {u"{SendTo}", "{sendto}", TConstantState::Renamed, "{usersendto}"},
        {u"{hwnd}", "{hwnd}", TConstantState::Removed, "{wizardhwnd}"},
        {u"{commonfavorites}", "{commonfavorites}", TConstantState::Removed, "{userfavorites}"},
        {u"{}", nullptr, TConstantState::Current, ""},
        {u"{nosuch}", nullptr, TConstantState::Current, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
        // The cases show what Constant accepts: "APP" without braces and in upper case gives
        // {app}, {cm:...}, {%...} and {reg:...} give their template rows, and a misspelling such
        // as {dotne4064} gives null.
        const TConstantDef *constant = vocabulary::Constant(c.Text);
        if (!c.Known) {
            EXPECT_EQ(constant, nullptr);
            continue;
        }
        ASSERT_NE(constant, nullptr);
        EXPECT_STREQ(constant->Text, c.Known);
        EXPECT_EQ(constant->State, c.State);
        EXPECT_STREQ(constant->Replacement, c.Replacement);
    }
    // Every current constant has a description for the menus; a replacement is itself current.
    QSet<QString> seen;
    for (const TConstantDef &constant : vocabulary::Constants()) {
        SCOPED_TRACE(constant.Text);
        // The duplicate check uses the exact table text, which is case-sensitive, unlike the
        // look-up.
        EXPECT_FALSE(seen.contains(L(constant.Text))) << "listed twice";
        seen.insert(L(constant.Text));
        if (constant.State == TConstantState::Current) {
            // A current constant needs a non-empty Description; the other states go on to the
            // replacement check.
            EXPECT_NE(*constant.Description, '\0');
            continue;
        }
        // A renamed or removed constant's Replacement is looked up like script text and must be
        // Current: {pf} leads to {commonpf}, and a replacement that was itself renamed fails.
        const TConstantDef *replacement = vocabulary::Constant(L(constant.Replacement));
        ASSERT_NE(replacement, nullptr);
        EXPECT_EQ(replacement->State, TConstantState::Current);
    }
}

TEST(RegistryRootVocabulary, EveryRootWithEitherViewAndNothingElse)
{
    // Roots are matched without regard to case, either bare or with a 32 or 64 suffix.
    for (const char16_t *root :
         {u"HKA", u"hka64", u"HKCU32", u"HKLM64", u"hklm", u"HKU", u"HKCC32", u"HKCR64"})
        EXPECT_NE(vocabulary::RegistryRoot(root), nullptr) << QString::fromUtf16(root).toStdString();
    // Rejected are other suffixes, the bare "HK", long key names, empty text, a suffix alone, a
    // {code:} expression and a space before the suffix.
    for (const char16_t *root :
         {u"HKLM65", u"HKLM3264", u"HK", u"HKEY_LOCAL_MACHINE", u"", u"32", u"{code:Root}", u"HKLM 64"})
        EXPECT_EQ(vocabulary::RegistryRoot(root), nullptr) << QString::fromUtf16(root).toStdString();
    // Long gives the full key name for the short root, suffix included.
    EXPECT_STREQ(vocabulary::RegistryRoot(u"hklm64")->Long, "HKEY_LOCAL_MACHINE");

    const QStringList words = vocabulary::RegistryRootWords();
    // Six roots (HKA, HKCU, HKLM, HKU, HKCC, HKCR), each bare, with 32 and with 64, give 6 × 3 =
    // 18.
    EXPECT_EQ(words.size(), 18);
    EXPECT_EQ(words.first(), QStringLiteral("HKA"));
    // Each listed word is read back through RegistryRoot, so the list offers nothing that the
    // look-up refuses.
    for (const QString &word : words)
        EXPECT_NE(vocabulary::RegistryRoot(word), nullptr) << word.toStdString();
}
