#pragma once
// A single-line field with a drop-down button whose menu offers choices. The field may forbid
// typing, the button may open a custom menu instead (such as the constants menu), and items may
// carry a hidden record id: "Files<recid>7</recid>". A leading "RED|" shows an item in red, an
// item "-" is a separator line.

#include <QAction>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace varnook {

class TLookupCombo;
class TLookupMenuColumns;

// May rewrite an item's display text before it is compared or written into the field.
using TLookupGetTextEvent = std::function<void(TLookupCombo *Sender, QString &AText)>;

class TLookupCombo : public QWidget
{
    Q_OBJECT
public:
    explicit TLookupCombo(QWidget *parent = nullptr);

    QLineEdit *Edit() const { return m_edit; }
    QToolButton *Button() const { return m_button; }

    QString Text() const;
    void SetText(const QString &value);

    // The item strings as stored, record ids and "RED|" markers included. Writing copies the
    // list and drops every item's object.
    const QStringList &Items() const { return m_items; }
    void SetItems(const QStringList &value);
    void AddItem(const QString &item, const QVariant &object = {});
    void ClearItems();
    // The object stored with an item; an item whose object is -1 is offered disabled.
    QVariant ItemObject(int index) const;
    void SetItemObject(int index, const QVariant &object);
    // The item string without its record id and "RED|" marker.
    static QString DisplayText(const QString &item);

    bool AllowInput() const { return m_allowInput; }
    void SetAllowInput(bool value);
    bool AutoPopulate() const { return m_autoPopulate; }
    void SetAutoPopulate(bool value) { m_autoPopulate = value; }
    int DropDownCount() const { return m_dropDownCount; }
    void SetDropDownCount(int value) { m_dropDownCount = value; }
    int MaxItems() const { return m_maxItems; }
    void SetMaxItems(int value) { m_maxItems = value; }
    bool AddConfigure() const { return m_addConfigure; }
    void SetAddConfigure(bool value) { m_addConfigure = value; }
    bool AddLookup() const { return m_addLookup; }
    void SetAddLookup(bool value) { m_addLookup = value; }
    QMenu *CustomMenu() const { return m_customMenu; }
    void SetCustomMenu(QMenu *value) { m_customMenu = value; }
    bool ShowButton() const;
    void SetShowButton(bool value);
    int ButtonWidth() const;
    void SetButtonWidth(int value);
    // Disabled, the field takes the button colour.
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value) { setEnabled(value); }

    // The first item whose display text equals the field exactly, or -1. Writing -1 empties the
    // field, writing another valid index shows that item; an invalid index changes nothing.
    int ItemIndex() const;
    void SetItemIndex(int value);
    // The record id of the current item; writing selects the first item carrying that id, or
    // changes nothing when none does.
    QString SelectedRecID() const;
    void SetSelectedRecID(const QString &value);
    // The object of the current item; writing selects the last item holding it, or none.
    QVariant SelectedObject() const;
    void SetSelectedObject(const QVariant &value);

    // Shows AText when it is one of the items (compared ignoring case, after OnGetText), else
    // empties the field.
    void SelectItem(const QString &AText);
    // An empty or "-" field shows the first item.
    void SelectFirstIfBlank();
    // Offers the last item added disabled.
    void DisableLastAdded();

    void SetOnGetText(TLookupGetTextEvent handler) { m_onGetText = std::move(handler); }

    // The last "Configure..." or "Lookup..." entry of the item menu, or null.
    QAction *ConfigItem() const { return m_configItem; }

    // What the button does before its menu opens: with a custom menu, tells that menu it acts on
    // this combo; otherwise raises OnDropDown and builds the item menu. Returns the menu to show.
    QMenu *PrepareDropDown();
    // Opens the menu below the button.
    void DropDown();

    // Rebuilds the item menu from the items.
    void BuildItemMenu();
    QMenu *ItemMenu() const { return m_itemMenu; }
    // The entries of the item menu by column, separators and extra entries included.
    const QList<QList<QAction *>> &MenuColumns() const { return m_columns; }
    // Acts as though the user chose action from the item menu.
    void ChooseMenuItem(QAction *action);

Q_SIGNALS:
    void OnDropDown();
    void OnItemSelected();
    void OnConfigureClicked();
    void OnLookupClicked();
    void TextChanged(const QString &text);

protected:
    void changeEvent(QEvent *event) override;
    // F4 or Alt+Down in the field opens the menu, as in a combo box.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString GetText(const QString &text);
    QAction *AddMenuAction(const QString &caption, bool enabled, bool startsColumn);
    void UpdateColors();

    QLineEdit *m_edit;
    QToolButton *m_button;
    QMenu *m_itemMenu;
    QPointer<QMenu> m_customMenu;
    QStringList m_items;
    QList<QVariant> m_objects;
    bool m_allowInput = false;
    bool m_autoPopulate = true;
    int m_dropDownCount = 10;
    int m_maxItems = 10;
    bool m_addConfigure = false;
    bool m_addLookup = false;
    TLookupGetTextEvent m_onGetText;

    QList<QAction *> m_menuActions;
    QList<QList<QAction *>> m_columns;
    QPointer<QAction> m_configItem;
    QPointer<TLookupMenuColumns> m_columnsWidget;
    QPointer<QAction> m_configureAction;
    QPointer<QAction> m_lookupAction;
};

} // namespace varnook
