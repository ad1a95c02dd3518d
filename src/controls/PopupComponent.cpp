#include "controls/PopupComponent.h"

#include <QMenu>
#include <QPointer>
#include <QVariant>

namespace varnook {

namespace {
// A guarded pointer, so a control destroyed after opening the menu reads back as null.
constexpr const char *PopupComponentProperty = "varnookPopupComponent";
} // namespace

void SetPopupComponent(QMenu *menu, QWidget *component)
{
    if (menu)
        menu->setProperty(PopupComponentProperty, QVariant::fromValue(QPointer<QWidget>(component)));
}

QWidget *PopupComponent(const QMenu *menu)
{
    if (!menu)
        return nullptr;
    return menu->property(PopupComponentProperty).value<QPointer<QWidget>>().data();
}

} // namespace varnook
