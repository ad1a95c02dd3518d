#pragma once
// The message boxes of a test: every message is recorded, and answered from a queue of answers,
// then with a fixed one.

#include "controls/MainWindowServices.h"

#include <QList>
#include <QStringList>

#include <deque>

namespace varnook::test {

class TScriptedMessages final : public IMessageService
{
public:
    explicit TScriptedMessages(QMessageBox::StandardButton AUnanswered = QMessageBox::Ok) : Answer(AUnanswered) {}

    QMessageBox::StandardButton Show(TMsgIcon AIcon, const QString &AText,
                                     QMessageBox::StandardButtons AButtons) override
    {
        Icons.append(AIcon);
        Texts.append(AText);
        Buttons.append(AButtons);
        if (Answers.empty())
            return Answer;
        const auto answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::deque<QMessageBox::StandardButton> Answers;
    QStringList Texts;
    QList<TMsgIcon> Icons;
    QList<QMessageBox::StandardButtons> Buttons;
    QMessageBox::StandardButton Answer; // once the queue is empty
};

} // namespace varnook::test
