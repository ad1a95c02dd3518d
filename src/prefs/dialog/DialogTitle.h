#pragma once
// The white title panel at the top of the preferences and sign-tool dialogs: a bold title over
// a line of explanation.

#include <QFrame>

class QLabel;

namespace varnook {

class TDialogTitle : public QFrame
{
    Q_OBJECT
public:
    TDialogTitle(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    QLabel *TitleLabel() const { return m_title; }
    QLabel *SubtitleLabel() const { return m_subtitle; }
    void SetTitle(const QString &title, const QString &subtitle);

private:
    QLabel *m_title;
    QLabel *m_subtitle;
};

} // namespace varnook
