/*
 * Builds a framed panel with a white background and black text, holding a bold title above an
 * indented subtitle; SetTitle replaces both texts.
 */
#include "prefs/dialog/DialogTitle.h"

#include <QLabel>
#include <QVBoxLayout>

namespace varnook {

TDialogTitle::TDialogTitle(const QString &title, const QString &subtitle, QWidget *parent)
    : QFrame(parent), m_title(new QLabel(title, this)), m_subtitle(new QLabel(subtitle, this))
{
    setObjectName(QStringLiteral("pnlTitle"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // With autoFillBackground on, this palette is what the frame paints behind the labels.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(2);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    // The indent sets the subtitle in from the title's left edge.
    m_subtitle->setIndent(12);
}

void TDialogTitle::SetTitle(const QString &title, const QString &subtitle)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
}

} // namespace varnook
