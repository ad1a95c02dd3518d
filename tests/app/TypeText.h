#pragma once
// Types text into a widget key by key, as a keyboard or an input method delivers it: QTest's
// own typing knows only the characters of Latin-1.

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace varnook::test {

inline void TypeText(QWidget *AWidget, const QString &AText)
{
    for (qsizetype i = 0; i < AText.size(); ++i) {
        QString character(AText[i]);
        if (AText[i].isHighSurrogate() && i + 1 < AText.size())
            character += AText[++i];
        if (character.size() == 1 && character[0].unicode() < 0x80) {
            QTest::keyClick(AWidget, character[0].toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(AWidget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(AWidget, &release);
    }
}

} // namespace varnook::test
