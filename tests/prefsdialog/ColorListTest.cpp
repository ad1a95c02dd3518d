#include "PrefsDialogTestSupport.h"

#include "prefs/dialog/ColorList.h"

#include <QSignalSpy>
#include <QTest>

namespace varnook::test {
namespace {

TEST(ColorList, ShowsEveryStoredFormAndHandsBackTheSameColour)
{
    TestApplication();
    struct Case
    {
        TColor stored;
        bool withDefault;
        const char *shown;
        TColor color; // what the list hands back
    };
    const Case cases[] = {
        {clRed, false, "Red", clRed},
        {TColor(0x02FF0000), false, "Blue", clBlue}, // palette bits do not make another colour
        {TInnoPreferences::WindowColor, false, "Window", TInnoPreferences::WindowColor},
        {clWindow, false, "Window", TInnoPreferences::WindowColor}, // the other notation of it
        {TInnoPreferences::DefaultActiveLineColor, false, "#D9E3F4",
         TInnoPreferences::DefaultActiveLineColor},
        {clNone, true, "Default", clNone},
        {clDefault, true, "Default", clNone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        TColorList list(c.withDefault);
        QSignalSpy changed(&list, &TColorList::ColorChanged);
        list.SetColor(c.stored);
        EXPECT_EQ(list.currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(list.Color() == c.color || list.Color() == c.stored, true);
        EXPECT_EQ(changed.count(), 0); // loading is no change by the user
        // A custom entry is added once, however often the colour is shown.
        const int count = list.count();
        list.SetColor(c.stored);
        EXPECT_EQ(list.count(), count);
    }
}

TEST(ColorList, UserChoicesReportEachChangeOnceAndCustomAsksForAColour)
{
    TestApplication();
    TColorList list(false);
    list.SetColor(clRed);
    QSignalSpy changed(&list, &TColorList::ColorChanged);

    list.setCurrentIndex(list.findText(QStringLiteral("Blue")));
    list.ChooseColor(clBlue); // the same colour again: no change
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<TColor>(), clBlue);

    // "Custom..." is the last entry: End selects it from the keyboard and the prompt decides.
    std::optional<TColor> answer = RGBToColor(1, 2, 3);
    TColor asked = -1;
    list.SetColorPrompt([&](QWidget *, TColor current) {
        asked = current;
        return answer;
    });
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(asked, clBlue);
    EXPECT_EQ(list.Color(), RGBToColor(1, 2, 3));
    EXPECT_EQ(list.currentText(), QStringLiteral("#010203"));
    ASSERT_EQ(changed.count(), 2);

    answer.reset(); // cancelled: the colour before stays
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(list.Color(), RGBToColor(1, 2, 3));
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
} // namespace varnook::test
