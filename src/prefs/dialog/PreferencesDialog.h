#pragma once
// The preferences dialog: program settings, editor options and colours, the two highlighters'
// element colours with live samples, the proxy, and the code-signing tools.
//
// It edits the preferences object only on OK; the startup radio buttons are the exception and
// change it at once. It owns its own two highlighters (those of its samples), loaded from the
// colour files and written back to them on OK, so the main window's highlighters change only when
// they reload the files. The code-signing tools are written to the registry as they change.

#include "prefs/dialog/SignToolsPage.h"
#include "script/HighlightAttribute.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace varnook {

class IMessageService;
class TColorList;
class TCodeSampleLexer;
class TDialogTitle;
class TInnoPreferences;
class TInnoScriptLexer;
class TRegistryStore;
class TSynInnoCodeSyn;
class TSynInnoSyn;
class THighlightPage;
class TfrmInnoBase;

struct TPreferencesDialogServices
{
    TInnoPreferences *Preferences = nullptr;
    TRegistryStore *Registry = nullptr; // the code-signing tools
    IMessageService *Messages = nullptr;
    QString HighlightInnoFile;
    QString HighlightPasFile;
    TSignToolsPage::TSignToolPrompt SignToolPrompt; // the sign-tool dialog when empty
    // Asks for the compiler folder starting at the given one; empty when cancelled.
    std::function<QString(QWidget *parent, const QString &start)> ChooseFolder;
};

class TfrmPreferences : public QDialog
{
    Q_OBJECT
public:
    // The categories in list order; the page names the main window's commands ask for.
    static const QStringList &Categories();

    // The services' objects must outlive the dialog.
    explicit TfrmPreferences(TPreferencesDialogServices services, QWidget *parent = nullptr);
    ~TfrmPreferences() override;

    // Selects the category whose text equals APage exactly: the first for an empty name,
    // no change when none matches.
    void SelectCategory(const QString &APage);
    int CurrentCategory() const;
    // Page Up and Page Down: the previous or next category, stopping at either end.
    void MoveCategory(int delta);

    // What showing the dialog does; runs on the first show, and tests call it directly.
    void FormShow();
    // Puts the preferences into the controls.
    void LoadControls();
    // Copies every control into the preferences.
    void StoreControls();
    // Writes both highlighters to their colour files, both or neither; false with the reason
    // when one cannot be written.
    bool SaveHighlighters(QString *error);
    // OK: saves the colour files, copies the controls and closes with OK; a file that cannot be
    // written is reported and the dialog stays open with nothing copied.
    void Button3Click();

    // "[Set to default]" of the script editor (pascal false) or the Pascal editor: asks, and on
    // Yes puts the default colours into that editor's colour lists.
    void SetDefaultColors(bool pascal);

    TSynInnoSyn &SynInnoSyn1();
    TSynInnoCodeSyn &SynInnoCodeSyn1();
    THighlightPage *InnoHighlightPage() const { return m_innoPage; }
    THighlightPage *PascalHighlightPage() const { return m_pascalPage; }
    TSignToolsPage *SignToolsPage() const { return m_signToolsPage; }
    // The code-signing tools as last read or written.
    const QStringList &FSignTools() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *CreateGeneralPage();
    QWidget *CreateEditorPage();
    QWidget *CreateInternetPage();
    void CreateHighlightPages();
    void EditorColorsChanged(bool pascal);
    void ChooseCompilerDir();

    TPreferencesDialogServices m_services;
    TfrmInnoBase *m_base;
    bool m_shown = false;

    TDialogTitle *m_title = nullptr;
    QListWidget *m_categories = nullptr;
    QStackedWidget *m_pages = nullptr;

    QLineEdit *edtCompilerDir = nullptr;
    QToolButton *btnCompilerDir = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QComboBox *edtScriptSection = nullptr;
    QSpinBox *edtListViewFontSize = nullptr;

    TColorList *edtInnoActive = nullptr;
    TColorList *edtInnoBackground = nullptr;
    QComboBox *cbTabPosition = nullptr;
    TColorList *edtPascalBackground = nullptr;
    TColorList *edtPascalActive = nullptr;
    QFontComboBox *edtFontName = nullptr;
    QSpinBox *edtFontSize = nullptr;
    QSpinBox *edtTab = nullptr;
    QCheckBox *cbTabsToSpaces = nullptr;
    QCheckBox *cbCheckScript = nullptr;
    QCheckBox *cbAutoComplete = nullptr;
    QCheckBox *cbUseInnoSetupWizard = nullptr;

    QLineEdit *edtProxyServer = nullptr;
    QSpinBox *edtProxyPort = nullptr;
    QLineEdit *edtUsername = nullptr;
    QLineEdit *edtPassword = nullptr;
    QCheckBox *cbBasicAuth = nullptr;

    TInnoScriptLexer *m_innoLexer = nullptr; // owned by the sample editors
    TCodeSampleLexer *m_codeLexer = nullptr;
    THighlightPage *m_innoPage = nullptr;
    THighlightPage *m_pascalPage = nullptr;
    TSignToolsPage *m_signToolsPage = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button2 = nullptr;
};

// Creates the dialog, selects the category named APage (see SelectCategory), shows it modally
// and returns the modal result.
int ShowPreferencesDialog(const TPreferencesDialogServices &services, const QString &APage,
                          QWidget *parent = nullptr);

} // namespace varnook
