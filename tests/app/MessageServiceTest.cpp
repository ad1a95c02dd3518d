// The program's message boxes: buttons captioned by what they do.

#include "../TestApplication.h"

#include "app/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace varnook;

// The callback queued here runs only once the modal box's own event loop is running, so it can
// find the box among the top-level widgets while ShowWithCaptions is still waiting.
TEST(MessageService, CaptionedButtonsShowTheirCaptionAndAnswerAsTheirStandardButton)
{
    test::TestApplication();
    TQtMessageService service;
    QStringList shown;
    // The box is modal: it is read and answered from the event loop it runs.
    QTimer::singleShot(0, [&shown] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                for (QAbstractButton *button : box->buttons())
                    shown.append(button->text());
                // Clicking the button captioned by the map ends the modal loop, and
                // ShowWithCaptions has to report it as plain Yes.
                box->button(QMessageBox::Yes)->click();
            }
    });
    const QMessageBox::StandardButton answer =
        service.ShowWithCaptions(TMsgIcon::Confirmation, QStringLiteral("No Inno Setup compiler was found."),
                                 QMessageBox::Yes | QMessageBox::Cancel,
                                 {{QMessageBox::Yes, QStringLiteral("Install Inno Setup...")}});
    EXPECT_EQ(answer, QMessageBox::Yes);
    // On failure the message joins every caption shown with '|'.
    EXPECT_TRUE(shown.contains(QStringLiteral("Install Inno Setup..."))) << shown.join(u'|').toStdString();
    // "&Yes" is Qt's own caption for Yes; its absence shows that the caption replaced it rather
    // than sitting beside it.
    EXPECT_FALSE(shown.contains(QStringLiteral("&Yes")));
}
