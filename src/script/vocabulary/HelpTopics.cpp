/*
 * Maps script words to page names inside the help file by case-ignoring table look-ups: sections
 * and shared entry parameters through their own tables, [Setup] directives by building the name
 * from the row the directive table finds, and [Code] functions through the support and event
 * function look-ups. Parameters and obsolete directives fall back to a section's page, and
 * anything unknown gives an empty string.
 */
#include "script/vocabulary/HelpTopics.h"

#include "script/vocabulary/SetupDirectives.h"
#include "script/vocabulary/SupportFunctions.h"
#include "script/vocabulary/WordMatch.h"

namespace varnook::vocabulary {

namespace {

// A word paired with the name of its page; both are Latin-1 C strings in static storage.
struct TTopic
{
    const char *Word;
    const char *Topic;
};

const TTopic SectionTopics[] = {
    {"Setup", "topic_setupsection.htm"},
    {"Files", "topic_filessection.htm"},
    {"Dirs", "topic_dirssection.htm"},
    {"Icons", "topic_iconssection.htm"},
    {"INI", "topic_inisection.htm"},
    {"InstallDelete", "topic_installdeletesection.htm"},
    {"UninstallDelete", "topic_uninstalldeletesection.htm"},
    {"Registry", "topic_registrysection.htm"},
    {"Run", "topic_runsection.htm"},
    {"UninstallRun", "topic_runsection.htm"},
    {"Tasks", "topic_taskssection.htm"},
    {"Types", "topic_typessection.htm"},
    {"Components", "topic_componentssection.htm"},
    {"Languages", "topic_languagessection.htm"},
    {"Messages", "topic_messagessection.htm"},
    {"CustomMessages", "topic_custommessagessection.htm"},
    {"LangOptions", "topic_langoptionssection.htm"},
    {"Code", "topic_scriptintro.htm"},
};

// Obsolete directives the 6.4 help no longer gives a page.
const char *const DirectivesWithoutPage[] = {
    "BackColor",       "BackColor2",        "BackColorDirection",   "BackSolid", "ShowUndisplayableLanguages",
    "WindowResizable", "WindowShowCaption", "WindowStartMaximized",
};

const TTopic ParameterTopics[] = {
    {"Components", "topic_componentstasksparams.htm"}, {"Tasks", "topic_componentstasksparams.htm"},
    {"Languages", "topic_commonparams.htm"},           {"MinVersion", "topic_commonparams.htm"},
    {"OnlyBelowVersion", "topic_commonparams.htm"},    {"Check", "topic_scriptcheck.htm"},
    {"BeforeInstall", "topic_scriptinstall.htm"},      {"AfterInstall", "topic_scriptinstall.htm"},
};

// Scans ATable in order and gives the page of the first word that matches AWord, ignoring case.
QString TopicOf(std::span<const TTopic> ATable, QStringView AWord)
{
    for (const TTopic &t : ATable)
        if (SameWord(t.Word, AWord))
            return QString::fromLatin1(t.Topic);
    return {};
}

// Drops each bracket on its own after trimming, so "[Files]", "Files]" and " Files " all give
// "Files"; spaces inside the brackets stay.
QStringView Bare(QStringView ASection)
{
    ASection = ASection.trimmed();
    if (ASection.startsWith(u'['))
        ASection = ASection.mid(1);
    if (ASection.endsWith(u']'))
        ASection.chop(1);
    return ASection;
}

} // namespace

QString SectionHelpTopic(QStringView ASection)
{
    return TopicOf(SectionTopics, Bare(ASection));
}

QString DirectiveHelpTopic(QStringView ADirective)
{
    // The directive must be known first, so an unknown name gives an empty string even if the
    // obsolete list would match it.
    const TSetupDirective *directive = FindSetupDirective(ADirective.trimmed());
    if (!directive)
        return {};
    for (const char *name : DirectivesWithoutPage)
        if (SameWord(name, ADirective.trimmed()))
            return SectionHelpTopic(u"Setup");
    // Built from the found row's NameText() rather than from ADirective: a NameText of "AppName"
    // gives "topic_setup_appname.htm".
    return QStringLiteral("topic_setup_") + directive->NameText().toLower() + QStringLiteral(".htm");
}

QString ParameterHelpTopic(QStringView ASection, QStringView AParam)
{
    // The shared pages win whatever ASection is, so Check goes to topic_scriptcheck.htm in every
    // section; an unknown section with an unshared parameter gives empty.
    const QString shared = TopicOf(ParameterTopics, AParam.trimmed());
    return shared.isEmpty() ? SectionHelpTopic(ASection) : shared;
}

QString ConstantsHelpTopic()
{
    return QStringLiteral("topic_consts.htm");
}

QString CodeFunctionHelpTopic(QStringView AName)
{
    // Support functions are tried before event functions.
    if (const TSupportFunctionDef *function = SupportFunction(AName))
        return SupportFunctionTopic(*function);
    if (EventFunctionDef(AName))
        return QStringLiteral("topic_scriptevents.htm");
    return {};
}

} // namespace varnook::vocabulary
