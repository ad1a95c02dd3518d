#pragma once
// "Project Settings": one control per [Setup] directive and per log-file setting of the script,
// over thirteen pages chosen from a category list. The dialog works on copies of the two
// sections' lines and changes only the lines of directives whose values the user changed.

#include "settings/SettingsValues.h"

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
struct TSetupDirective;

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
    // The directives, [Setup] or program settings, whose values the user changed since the script
    // was loaded, in writing order; duplicated directives are never among them.
    TSettingChanges Changes(bool AProgramSettings) const;
    // What the last OK changed.
    const TSettingChanges &SetupChanges() const { return m_setupChanges; }
    const TSettingChanges &ProgramChanges() const { return m_programChanges; }
    void UpdateDependentControls();

    // OK: checks the values the user typed, then writes them and closes. False, with a message
    // and the dialog open on the field, when 6.4 would refuse a value.
    bool Button3Click();
    // The first value among the changes that 6.4 refuses, as a message; empty when all are good.
    QString ValidateSettings(QWidget **AControl = nullptr) const;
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
        // What 6.4 knows of the directive; null for the program's own settings.
        const TSetupDirective *Directive = nullptr;
        // Reads a value into the controls; false when the controls cannot show it.
        std::function<bool(const QString &)> Load;
        std::function<QString()> Store;
        std::function<void()> Clear;
        // Why 6.4 would refuse the value the controls hold; empty when it is accepted.
        std::function<QString()> Validate;
        QList<QWidget *> Controls;
        // What Store gave once the script was loaded: the directive is written only when the
        // controls hold something else, so an untouched directive keeps its line as written.
        QString Loaded;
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

    // One binding per directive, named as the vocabulary spells it.
    TBinding &Bind(const QString &AName, QList<QWidget *> AControls);
    void TakeLoadedValues();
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
    TSettingChanges m_setupChanges;
    TSettingChanges m_programChanges;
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
