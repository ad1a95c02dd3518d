/*
 * Shows a line edit beside a drop-down button whose menu lists items in columns, keeping a
 * QVariant object next to each item string. The field and the list are tied only by text:
 * ItemIndex and the Selected accessors search the items for the field's current text, and
 * selecting writes display text back into the field. Before it opens, the button either hands over
 * a custom menu or rebuilds the item menu, which emits OnDropDown first so listeners can refill
 * the items. A choice from the item menu passes through ChooseMenuItem, which raises the
 * Configure, Lookup or item signals.
 */
#include "controls/LookupCombo.h"

#include "controls/LookupMenuItem.h"
#include "controls/PopupComponent.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <utility>

namespace varnook {

namespace {
const QString RecIdOpen = QStringLiteral("<recid>");
const QString RecIdClose = QStringLiteral("</recid>");
const QString RedMarker = QStringLiteral("RED|");

QString CutRecId(const QString &item)
{
    // An item with no opening tag is returned whole; otherwise everything from the tag on is
    // dropped.
    const qsizetype at = item.indexOf(RecIdOpen);
    return at < 0 ? item : item.left(at);
}

QString RecIdOf(const QString &item)
{
    const qsizetype open = item.indexOf(RecIdOpen);
    if (open < 0)
        return {};
    const qsizetype start = open + RecIdOpen.size();
    const qsizetype close = item.indexOf(RecIdClose, start);
    // A missing closing tag takes the rest of the string: "A<recid>7" gives "7".
    return close < 0 ? item.mid(start) : item.mid(start, close - start);
}

bool IsDisabledObject(const QVariant &object)
{
    bool ok = false;
    // An invalid QVariant, such as the objects SetItems creates, converts with ok false, so only a
    // real -1 disables an item.
    return object.toInt(&ok) == -1 && ok;
}

} // namespace

TLookupCombo::TLookupCombo(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this)),
      m_itemMenu(new QMenu(this))
{
    m_edit->setObjectName(QStringLiteral("edit"));
    m_button->setObjectName(QStringLiteral("button"));
    m_itemMenu->setObjectName(QStringLiteral("itemMenu"));
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    // Focusing the combo focuses its edit, and F4 or Alt+Up/Down reach the edit through the event
    // filter installed below.
    setFocusProxy(m_edit);
    setSizePolicy(m_edit->sizePolicy());

    // m_allowInput starts false, so a new combo does not accept typing until SetAllowInput(true).
    m_edit->setReadOnly(!m_allowInput);
    connect(m_button, &QToolButton::clicked, this, &TLookupCombo::DropDown);
    m_edit->installEventFilter(this);
    // Every edit change, whether typed or set through SetText, is passed on as TextChanged.
    connect(m_edit, &QLineEdit::textChanged, this, &TLookupCombo::TextChanged);
}

QString TLookupCombo::Text() const
{
    return m_edit->text();
}

void TLookupCombo::SetText(const QString &value)
{
    m_edit->setText(value);
}

void TLookupCombo::SetItems(const QStringList &value)
{
    m_items = value;
    // Each item gets an invalid QVariant, which keeps m_objects the same length as m_items.
    m_objects = QList<QVariant>(value.size());
}

void TLookupCombo::AddItem(const QString &item, const QVariant &object)
{
    m_items.append(item);
    m_objects.append(object);
}

void TLookupCombo::ClearItems()
{
    m_items.clear();
    m_objects.clear();
}

QVariant TLookupCombo::ItemObject(int index) const
{
    return index >= 0 && index < m_objects.size() ? m_objects[index] : QVariant();
}

void TLookupCombo::SetItemObject(int index, const QVariant &object)
{
    if (index >= 0 && index < m_objects.size())
        m_objects[index] = object;
}

QString TLookupCombo::DisplayText(const QString &item)
{
    // Example: "RED|Files<recid>7</recid>" loses its record id first and then its marker, giving
    // "Files".
    QString text = CutRecId(item);
    if (text.startsWith(RedMarker))
        text.remove(0, RedMarker.size());
    return text;
}

void TLookupCombo::SetAllowInput(bool value)
{
    m_allowInput = value;
    m_edit->setReadOnly(!value);
}

bool TLookupCombo::ShowButton() const
{
    return !m_button->isHidden();
}

void TLookupCombo::SetShowButton(bool value)
{
    m_button->setVisible(value);
}

int TLookupCombo::ButtonWidth() const
{
    return m_button->width();
}

void TLookupCombo::SetButtonWidth(int value)
{
    m_button->setFixedWidth(value);
}

int TLookupCombo::ItemIndex() const
{
    const QString text = Text();
    // The comparison is exact and case-sensitive on display text, so a field showing "files" does
    // not match the item "Files".
    for (int i = 0; i < m_items.size(); ++i)
        if (DisplayText(m_items[i]) == text)
            return i;
    return -1;
}

void TLookupCombo::SetItemIndex(int value)
{
    if (value == -1)
        SetText(QString());
    else if (value >= 0 && value < m_items.size())
        SetText(DisplayText(m_items[value]));
}

QString TLookupCombo::SelectedRecID() const
{
    const int index = ItemIndex();
    return index < 0 ? QString() : RecIdOf(m_items[index]);
}

void TLookupCombo::SetSelectedRecID(const QString &value)
{
    // The whole tag is searched for, so the id "7" does not match an item tagged "17".
    const QString tag = RecIdOpen + value + RecIdClose;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].contains(tag)) {
            SetItemIndex(i);
            return;
        }
}

QVariant TLookupCombo::SelectedObject() const
{
    return ItemObject(ItemIndex());
}

void TLookupCombo::SetSelectedObject(const QVariant &value)
{
    // The search runs from the end, so the last item holding the value wins. When no item holds
    // it, the field is emptied.
    for (int i = int(m_objects.size()) - 1; i >= 0; --i)
        if (m_objects[i] == value) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

void TLookupCombo::SelectItem(const QString &AText)
{
    // A match writes AText as given, with its own casing, and not the item's text.
    for (const QString &item : std::as_const(m_items))
        if (GetText(DisplayText(item)).compare(AText, Qt::CaseInsensitive) == 0) {
            SetText(AText);
            return;
        }
    SetText(QString());
}

void TLookupCombo::SelectFirstIfBlank()
{
    const QString text = Text();
    if ((text.isEmpty() || text == QLatin1String("-")) && !m_items.isEmpty())
        SetText(GetText(DisplayText(m_items.first())));
}

void TLookupCombo::DisableLastAdded()
{
    // -1 is the object value that IsDisabledObject checks for when the item menu is built.
    if (!m_objects.isEmpty())
        m_objects.last() = -1;
}

QMenu *TLookupCombo::PrepareDropDown()
{
    // With a custom menu, OnDropDown is not raised and the item menu is not rebuilt.
    if (m_customMenu) {
        SetPopupComponent(m_customMenu, this);
        return m_customMenu;
    }
    m_edit->setFocus();
    Q_EMIT OnDropDown();
    BuildItemMenu();
    return m_itemMenu;
}

void TLookupCombo::DropDown()
{
    QMenu *menu = PrepareDropDown();
    if (!menu)
        return;
    // The menu opens at the button's bottom-left corner.
    menu->popup(m_button->mapToGlobal(QPoint(0, m_button->height())));
    // The keyboard starts on the item the field shows, as in a combo box.
    if (menu == m_itemMenu && m_columnsWidget)
        m_columnsWidget->FocusItem(Text());
}

bool TLookupCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress && isEnabled() && ShowButton()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        // Returning true consumes the key, so the edit never handles F4 or Alt+Up/Down itself.
        if (key->key() == Qt::Key_F4 || (alt && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up))) {
            DropDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TLookupCombo::BuildItemMenu()
{
    // clear() deletes the previous column holder, which is owned by the menu, and its widget. The
    // item actions were never added to the menu, so they are deleted separately here.
    m_itemMenu->clear();
    qDeleteAll(m_menuActions);
    m_menuActions.clear();
    m_columns.clear();
    m_configItem = nullptr;

    // Example: 25 items, MaxItems 10, DropDownCount 4 lists 10 items in columns of 4, 4 and 2. A
    // negative MaxItems lists none.
    const int count = int(std::min<qsizetype>(m_items.size(), std::max(m_maxItems, 0)));
    for (int i = 0; i < count; ++i) {
        // A count of zero or less never starts a column.
        const bool startsColumn = i > 0 && m_dropDownCount > 0 && i % m_dropDownCount == 0;
        AddMenuAction(CutRecId(m_items[i]), !IsDisabledObject(m_objects[i]), startsColumn);
    }
    if (m_addConfigure) {
        // The extra entries join the last column. With no items, the first call below still starts
        // a column, because m_columns is empty.
        AddMenuAction(QStringLiteral("-"), true, false);
        m_configureAction = AddMenuAction(QStringLiteral("Configure..."), true, false);
        m_configItem = m_configureAction;
    }
    if (m_addLookup) {
        AddMenuAction(QStringLiteral("-"), true, false);
        m_lookupAction = AddMenuAction(QStringLiteral("Lookup..."), true, false);
        // When both extras are present, the Lookup entry is the one ConfigItem reports.
        m_configItem = m_lookupAction;
    }
    // With no items and no extras nothing is added, and m_columnsWidget ends up null because its
    // old widget was deleted by clear().
    if (m_columns.isEmpty())
        return;
    auto *holder = new QWidgetAction(m_itemMenu);
    m_columnsWidget = new TLookupMenuColumns(m_columns, m_itemMenu);
    holder->setDefaultWidget(m_columnsWidget);
    m_itemMenu->addAction(holder);
}

QAction *TLookupCombo::AddMenuAction(const QString &caption, bool enabled, bool startsColumn)
{
    auto *action = new QAction(caption, m_itemMenu);
    action->setEnabled(enabled);
    action->setSeparator(caption == QLatin1String("-"));
    connect(action, &QAction::triggered, this, [this, action] { ChooseMenuItem(action); });
    m_menuActions.append(action);
    // The first action always opens a column, so m_columns.last() is valid.
    if (startsColumn || m_columns.isEmpty())
        m_columns.append(QList<QAction *>());
    m_columns.last().append(action);
    return action;
}

void TLookupCombo::ChooseMenuItem(QAction *action)
{
    // Actions from an earlier build, separators and disabled items are ignored.
    if (!action || !m_menuActions.contains(action) || action->isSeparator() || !action->isEnabled())
        return;
    m_itemMenu->hide();
    if (action == m_configureAction) {
        Q_EMIT OnConfigureClicked();
        return;
    }
    if (action == m_lookupAction) {
        Q_EMIT OnLookupClicked();
        return;
    }
    // Auto accelerators are off in this menu, so an "&" in an item is part of its text.
    const QString text = GetText(DisplayText(action->text()));
    // With AutoPopulate off, OnItemSelected is still emitted but the field keeps its text.
    if (m_autoPopulate)
        SetText(text);
    Q_EMIT OnItemSelected();
}

QString TLookupCombo::GetText(const QString &text)
{
    QString result = text;
    // Without a handler the text passes through unchanged.
    if (m_onGetText)
        m_onGetText(this, result);
    return result;
}

void TLookupCombo::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        UpdateColors();
    QWidget::changeEvent(event);
}

void TLookupCombo::UpdateColors()
{
    if (isEnabled()) {
        // Enabling resets the edit to a default palette, which replaces any palette set on it
        // before.
        m_edit->setPalette(QPalette());
        return;
    }
    QPalette palette = m_edit->palette();
    // The base colour is taken from the edit's own palette, so the disabled field is filled with
    // its button colour.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    m_edit->setPalette(palette);
}

} // namespace varnook
