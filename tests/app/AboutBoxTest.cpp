// The About box: its texts, and links that underline under the mouse and open their pages.

#include "app/AboutBox.h"
#include "app/ApplicationSetup.h"
#include "controls/ProgramFolders.h"
#include "update/WebAddresses.h"

#include "../TestApplication.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace varnook {
namespace {

// The About box is given a function that receives each address a link asks to open, so the test
// gathers the openings in a list and nothing is actually opened.
TEST(AboutBox, ShowsTheVersionAndOpensItsLinks)
{
    test::TestApplication();
    QStringList opened;
    TfrmAbout about([&](const QString &address) { opened.append(address); });
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Varnook v") + AppVersionText());
    EXPECT_EQ(about.lblWebsite->text(), ProductWebSite());
    EXPECT_EQ(about.lblSupport->text(), QStringLiteral("Support the Varnook Project"));

    // Both links take the same path: the enter event must underline the label, the press and
    // release must open its address, and the leave event must take the underline away again.
    for (TLinkLabel *link : {about.lblWebsite, about.lblSupport}) {
        const QPointF inside(2, 2);
        QEnterEvent enter(inside, inside, inside);
        QApplication::sendEvent(link, &enter);
        EXPECT_TRUE(link->font().underline());
        QMouseEvent press(QEvent::MouseButtonPress, inside, inside, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, inside, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // The label gets a size before the click so that the point (2, 2) used for the press and
        // the release lies inside it.
        link->resize(100, 20);
        QApplication::sendEvent(link, &press);
        QApplication::sendEvent(link, &release);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        EXPECT_FALSE(link->font().underline());
    }
    // The order of the list ties each link to its page: the website label opens the product site,
    // the support label the donation page.
    EXPECT_EQ(opened, (QStringList{ProductWebSite(), DonationPageAddress()}));
    EXPECT_TRUE(DonationPageAddress().endsWith(QStringLiteral("/donate.html")));
}

} // namespace
} // namespace varnook

namespace varnook {
namespace {

TEST(AboutBox, ShowsTheProgramsOwnIcon)
{
    test::TestApplication();
    // Every size the window, the panel and the About box ask for is drawn, not scaled from another.
    const QIcon icon = ProgramIcon();
    // Each of the five sizes must be one the icon itself holds.
    for (int size : {16, 32, 48, 64, 256})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    TfrmAbout about(nullptr);
    const auto *logo = about.findChild<QLabel *>(QStringLiteral("imgLogo"));
    ASSERT_NE(logo, nullptr);
    // Both images are brought to ARGB32 first, so the comparison is between pixels in one format
    // and not between two ways of storing them.
    const QImage shown = logo->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage drawn =
        QImage(QStringLiteral(":/icons/varnook-64.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(shown, drawn);
}

} // namespace
} // namespace varnook
