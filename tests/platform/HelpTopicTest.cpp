/*
 * Tests how a help page is addressed: the file path, then "::/" and the page name, or the bare
 * path when no page is given. OpenHelpTopic on a shell that opens only whole files hands that
 * combined argument to OpenHelp, and a missing help file opens nothing even when a page is named.
 */
#include "platform/Shell.h"

#include <gtest/gtest.h>

using namespace varnook;

namespace {

// A shell that knows only whole help files, as older services do.
class TFileOnlyShell final : public IShell
{
public:
    bool Open(const QString &, const QStringList &) override { return true; }
    bool RunAndWait(const QString &, const QStringList &) override { return true; }
    bool OpenHelp(const QString &AFileName) override
    {
        // Records each path so the test can check exactly what OpenHelpTopic passed on.
        Opened.append(AFileName);
        return true;
    }
    QStringList Opened;
};

TEST(HelpTopic, PagesAreNamedAsHhExeReadsThem)
{
    EXPECT_EQ(
        HelpTopicArgument(QStringLiteral("Z:\\inno\\ISetup.chm"), QStringLiteral("topic_setup_appname.htm")),
        QStringLiteral("Z:\\inno\\ISetup.chm::/topic_setup_appname.htm"));
    EXPECT_EQ(HelpTopicArgument(QStringLiteral("/opt/ISetup.chm"), QString()),
              QStringLiteral("/opt/ISetup.chm"));
    TFileOnlyShell shell;
    EXPECT_TRUE(shell.OpenHelpTopic(QStringLiteral("/opt/ISetup.chm"), QStringLiteral("topic_consts.htm")));
    EXPECT_EQ(shell.Opened, QStringList{QStringLiteral("/opt/ISetup.chm::/topic_consts.htm")});
}

TEST(HelpTopic, AMissingHelpFileOpensNothingWhateverThePage)
{
    EXPECT_FALSE(OpenHelpFile(QStringLiteral("/nonexistent/ISetup.chm"), QString(),
                              QStringLiteral("topic_setup_appname.htm")));
}

} // namespace
