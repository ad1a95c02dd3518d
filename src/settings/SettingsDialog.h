#pragma once
// "Project Settings": one control per [Setup] directive and per log-file setting of the script,
// over thirteen pages chosen from a category list. The dialog works on copies of the two
// sections' lines and changes only the lines of directives whose controls it may write.

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QStackedWidget;
class QWidget;

namespace varnook {

class IMessageService;
class TInnoScript;
class TfrmInnoBase;

class TfrmSettings : public QDialog
{
    Q_OBJECT
public:
    // Message boxes go through AMessages; plain Qt boxes when it is null.
    explicit TfrmSettings(QWidget *parent = nullptr, IMessageService *AMessages = nullptr);
    ~TfrmSettings() override;

    // The lines of [Setup] (header excluded) and of [Varnook_Settings].
    const QStringList &CurrentSettings() const { return FCurrentSettings; }
    void SetCurrentSettings(const QStringList &ALines) { FCurrentSettings = ALines; }
    const QStringList &VarnookSettings() const { return FVarnookSettings; }
    void SetVarnookSettings(const QStringList &ALines) { FVarnookSettings = ALines; }
    const QStringList &Defaults() const { return FDefaults; }
    // Lower-cased names of the directives that occur more than once in [Setup].
    const QStringList &DisabledControls() const { return FDisabledControls; }

    // Where the [Files] entries for the uninstall icon come from; the main window's document when
    // unset.
    void SetScript(TInnoScript *AScript) { m_script = AScript; }
    TfrmInnoBase *Base() const { return m_base; }

    // The page captions in category order.
    static const QStringList &PageCaptions();
    void SelectTab(const QString &ATab);
    QString CurrentTab() const;

    // What showing the dialog does, once: fill the uninstall icons, load the controls, disable
    // duplicated directives.
    void PrepareShow();
    void FillUninstallIcons();
    void LoadSettings();
    void DisableDuplicates();
    // OK's writing into the two line lists.
    void StoreSettings();
    // The directive lines the controls hold now, [Setup] or program settings, in writing order,
    // without those the dialog must leave alone.
    QStringList BuildSettings(bool AProgramSettings) const;
    void UpdateDependentControls();

    void Button3Click();
    void lblDisabledSettingsClick();
    void Button1Click();
    void ApplySpanningPreset(const QString &APreset);
    // Puts the version of a chosen menu item into the field the menu was opened for.
    void WindowsVersionChosen(QAction *AChosen, QWidget *AOpener);
    void WindowsNTVersionChosen(QAction *AChosen, QWidget *AOpener);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TSettingsPageBuilder;

    struct TBinding
    {
        QString Name;
        bool Program = false;
        // Set for directives Inno Setup 6 ignores: written only once the user changes them.
        bool Obsolete = false;
        // Reads a value into the controls; false when the controls cannot show it.
        std::function<bool(const QString &)> Load;
        std::function<QString()> Store;
        std::function<void()> Clear;
        QList<QWidget *> Controls;
        // The script's value could not be shown: its line stays as written until the user
        // changes the control.
        bool Preserve = false;
        bool Changed = false;
    };

    // Layout, in SettingsPages.cpp.
    void CreateControls();
    QWidget *CreatePage(const QString &ACaption);
    void CreateAppearancePage();
    void CreateDetailsPage();
    void CreateDirectoryPage();
    void CreateCompilerPage();
    void CreateCompressionPage();
    void CreateSpanningPage();
    void CreateInstallPagesPage();
    void CreateLogFilePage();
    void CreateGroupPage();
    void CreateRequirementsPage();
    void CreateUninstallPage();
    void CreateUserInfoPage();
    void CreateVersionPage();

    // One binding per directive; the control's changes mark it changed.
    TBinding &Bind(const QString &AName, QList<QWidget *> AControls);
    void WatchChanges(QWidget *AControl, int ABinding);
    void MarkChanged(int ABinding);
    TBinding *Binding(const QString &AName);
    QWidget *Control(const QString &AObjectName) const;
    template <typename T> T *ControlAs(const QString &AObjectName) const
    {
        return qobject_cast<T *>(Control(AObjectName));
    }
    bool IsDuplicate(QWidget *AControl) const;
    void SetEnabledUnlessDuplicate(const QString &AObjectName, bool AEnabled);
    void StepCategory(int ADelta);
    void UninstallIconChanged();
    void CompressionMethodChanged();
    void ShowInformation(const QString &AText);

    IMessageService *m_messages;
    TfrmInnoBase *m_base;
    TInnoScript *m_script = nullptr;
    QListWidget *m_categories = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_disabledLink = nullptr;

    QStringList FCurrentSettings;
    QStringList FVarnookSettings;
    QStringList FDefaults;
    QStringList FSettings;
    QStringList FDisabledControls;

    std::vector<TBinding> m_bindings;
    QHash<QString, int> m_bindingByName; // lower-cased directive name
    QHash<QString, QWidget *> m_controls;
    QList<QStringList> m_pageControls; // object names by page
    QList<QWidget *> m_duplicateControls;
    // Buttons that belong to a field (browse, drop-down) and share its enabled state.
    QHash<QWidget *, QWidget *> m_companions;
    int m_pendingIconIndex = -1;
    // A larger stored icon index is not offered as a list of that many items: it stays as written.
    static constexpr int MaxKeptIconIndex = 9999;
    QStringList m_iconSources; // the source file of each uninstall icon item
    bool m_loading = false;
    bool m_prepared = false;
};

} // namespace varnook
