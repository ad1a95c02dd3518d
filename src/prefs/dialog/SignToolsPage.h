#pragma once
// The "Code Signing" page: the user's code-signing tools with Add, Edit and Delete. Every change
// is written to the registry at once and the rows are rebuilt from what was written.

#include <QStringList>
#include <QWidget>

#include <functional>

class QPushButton;
class QTreeWidget;

namespace varnook {

class IMessageService;
class TRegistryStore;

class TSignToolsPage : public QWidget
{
    Q_OBJECT
public:
    // Asks for a tool's name and command, filled in on entry; false when the user cancels.
    using TSignToolPrompt = std::function<bool(QString &AName, QString &ACommand)>;

    // registry and messages must outlive the page. prompt: the sign-tool dialog when empty.
    TSignToolsPage(TRegistryStore &registry, IMessageService &messages, TSignToolPrompt prompt = {},
                   QWidget *parent = nullptr);

    // Reads the tools from the registry, rebuilds the rows and the button states.
    void FillSignTools();
    const QStringList &SignTools() const { return FSignTools; }

    void btnAddSignToolClick();
    void btnEditSignToolClick();
    void btnDeleteSignToolClick();

    QTreeWidget *ListView1() const { return m_list; }
    QPushButton *btnAddSignTool() const { return m_add; }
    QPushButton *btnEditSignTool() const { return m_edit; }
    QPushButton *btnDeleteSignTool() const { return m_delete; }

private:
    int SelectedIndex() const;
    void UpdateButtons();
    // Writes FSignTools, reports a failure, and refills; selects row select afterwards.
    void StoreAndRefill(int select);

    TRegistryStore &m_registry;
    IMessageService &m_messages;
    TSignToolPrompt m_prompt;
    QStringList FSignTools;
    QTreeWidget *m_list;
    QPushButton *m_add;
    QPushButton *m_edit;
    QPushButton *m_delete;
};

} // namespace varnook
