#pragma once
// The pages of the New Script wizard. Each page shows its part of the answers and stores it
// back; Next is enabled once the page is complete, and files that do not exist are refused by
// name before the wizard moves on.

#include "wizard/WizardAnswers.h"

#include <QWizardPage>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace varnook {

class IMessageService;

// The pages in the order the wizard shows them.
enum TWizardPageId : int
{
    wpApplication,
    wpFolder,
    wpFiles,
    wpAssociation,
    wpShortcuts,
    wpDocuments,
    wpInstallMode,
    wpLanguages,
    wpOutput,
    wpPreprocessor,
    wpSummary
};

class TWizardPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit TWizardPage(const QString &ATitle, const QString &ASubTitle, QWidget *parent = nullptr);
    virtual void Store(TWizardAnswers &AAnswers) const = 0;
    // The field that has the focus when the page is shown.
    virtual QWidget *FirstField() const = 0;

protected:
    // The answers of every page, as they stand now.
    TWizardAnswers CurrentAnswers() const;
};

class TApplicationPage final : public TWizardPage
{
    Q_OBJECT
public:
    explicit TApplicationPage(QWidget *parent = nullptr);
    void Store(TWizardAnswers &AAnswers) const override;
    QWidget *FirstField() const override;
    bool isComplete() const override;

private:
    QLineEdit *FName, *FVersion, *FPublisher, *FUrl;
};

class TFolderPage final : public TWizardPage
{
    Q_OBJECT
public:
    explicit TFolderPage(QWidget *parent = nullptr);
    void Store(TWizardAnswers &AAnswers) const override;
    QWidget *FirstField() const override;
    void initializePage() override;
    bool isComplete() const override;

private:
    void UpdateStates();
    QLineEdit *FFolder;
    QCheckBox *FChangeable, *FNoFolder;
    QString FNamedAfter; // the application name the folder name was last filled from
};

class TFilesPage final : public TWizardPage
{
    Q_OBJECT
public:
    TFilesPage(IMessageService *AMessages, QWidget *parent = nullptr);
    void Store(TWizardAnswers &AAnswers) const override;
    QWidget *FirstField() const override;
    bool isComplete() const override;
    bool validatePage() override;
    // Adds files and folders as a drop or the Add button does; false (and a message naming it)
    // for the first path that does not exist or that Windows cannot hold.
    bool AddPaths(const QStringList &AHostPaths);

private:
    void AddTyped();
    void BrowseMain();
    void BrowseFiles();
    void BrowseFolder();
    void RemoveSelected();
    bool Refuse(const QString &AText) const;
    IMessageService *FMessages;
    QLineEdit *FMain, *FPath;
    QCheckBox *FRun, *FSubFolders;
    QListWidget *FList;
};

class TAssociationPage final : public TWizardPage
{
    Q_OBJECT
public:
    explicit TAssociationPage(QWidget *parent = nullptr);
    void Store(TWizardAnswers &AAnswers) const override;
    QWidget *FirstField() const override;
    bool isComplete() const override;

private:
    QLineEdit *FExtension, *FDescription;
};

class TShortcutsPage final : public TWizardPage
{
    Q_OBJECT
public:
    explicit TShortcutsPage(QWidget *parent = nullptr);
    void Store(TWizardAnswers &AAnswers) const override;
    QWidget *FirstField() const override;
    void initializePage() override;
    bool isComplete() const override;

private:
    void UpdateStates();
    QCheckBox *FGroup, *FUninstall, *FAllowNone, *FDesktop;
    QLineEdit *FGroupName;
};

class TDocumentsPage final : public TWizardPage
{
    Q_OBJECT
public:
    TDocumentsPage(IMessageService *AMessages, QWidget *parent = nullptr);
    void Store(TWizardAnswers &AAnswers) const override;
    QWidget *FirstField() const override;
    bool validatePage() override;

private:
    IMessageService *FMessages;
    QLineEdit *FLicence, *FBefore, *FAfter;
};

class TInstallModePage final : public TWizardPage
{
    Q_OBJECT
public:
    explicit TInstallModePage(QWidget *parent = nullptr);
    void Store(TWizardAnswers &AAnswers) const override;
    QWidget *FirstField() const override;

private:
    QRadioButton *FAdmin, *FPerUser, *FAsk;
    QCheckBox *F64Bit;
};

class TLanguagesPage final : public TWizardPage
{
    Q_OBJECT
public:
    TLanguagesPage(const QList<TWizardLanguage> &ALanguages, QWidget *parent = nullptr);
    void Store(TWizardAnswers &AAnswers) const override;
    QWidget *FirstField() const override;
    bool isComplete() const override;

private:
    QList<TWizardLanguage> FLanguages;
    QListWidget *FList;
};

class TOutputPage final : public TWizardPage
{
    Q_OBJECT
public:
    TOutputPage(IMessageService *AMessages, QWidget *parent = nullptr);
    void Store(TWizardAnswers &AAnswers) const override;
    QWidget *FirstField() const override;
    bool validatePage() override;

private:
    IMessageService *FMessages;
    QLineEdit *FFolder, *FBaseName, *FIcon, *FPassword;
};

class TPreprocessorPage final : public TWizardPage
{
    Q_OBJECT
public:
    explicit TPreprocessorPage(QWidget *parent = nullptr);
    void Store(TWizardAnswers &AAnswers) const override;
    QWidget *FirstField() const override;

private:
    QCheckBox *FUseDefines;
};

class TSummaryPage final : public TWizardPage
{
    Q_OBJECT
public:
    explicit TSummaryPage(QWidget *parent = nullptr);
    void Store(TWizardAnswers &) const override {}
    QWidget *FirstField() const override;
    void initializePage() override;

private:
    QPlainTextEdit *FText;
};

} // namespace varnook
