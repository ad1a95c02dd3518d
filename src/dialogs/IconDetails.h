#pragma once
// The dialog of [Icons] entries: the shortcut's target among the files the script installs, and
// its icon picked by looking at the icons inside the file that supplies it.

#include "dialogs/BaseCommLang.h"
#include "dialogs/InstalledFiles.h"

#include <QImage>
#include <QKeySequence>
#include <QKeySequenceEdit>

#include <functional>

class QCheckBox;
class QComboBox;

namespace varnook {

class TFlagBoxes;

// A shortcut key: one key combination, no chords.
class THotKeyEdit : public QKeySequenceEdit
{
    Q_OBJECT
public:
    explicit THotKeyEdit(QWidget *AParent = nullptr);

    // The key in the form the compiler reads ("Ctrl+Alt+K"); empty for none.
    QString HotKeyText() const { return ToText(keySequence()); }
    void SetHotKeyText(const QString &AText) { setKeySequence(FromText(AText)); }

    static QString ToText(const QKeySequence &AKey);
    // Reads "ctrl+alt+k" as well as "Ctrl+Alt+K" and the compiler's key names ("PgDn", "BkSp").
    static QKeySequence FromText(const QString &AText);

protected:
    bool event(QEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
};

class TfrmIconDetails : public TfrmBaseCommLangCompTask
{
    Q_OBJECT
public:
    // The icons of a host file, in index order, each drawn at 32 pixels.
    using TIconReader = std::function<QList<QImage>(const QString &AHostPath)>;

    TfrmIconDetails(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                    QWidget *AParent = nullptr);

    QLineEdit *edtName() const { return FName; }
    QComboBox *edtFilename() const { return FFilename; }
    QLineEdit *edtParameters() const { return FParameters; }
    TLookupCombo *edtWorkingDir() const { return FWorkingDir; }
    TLookupCombo *edtIconFilename() const { return FIconFilename; }
    QComboBox *cbIcons() const { return FIcons; }
    const QList<QImage> &ImageList2() const { return FImageList2; }
    QLineEdit *edtComment() const { return FComment; }
    THotKeyEdit *edtHotKey() const { return FHotKey; }
    // The box of a Flags word ("runminimized"), matched ignoring case.
    QCheckBox *FlagBox(const QString &AWord) const;

    // Replaces the platform's icon reader; call before the dialog loads.
    void SetIconReader(TIconReader AReader) { FIconReader = std::move(AReader); }
    // Fills the picker with the icons of the file the shortcut's icon comes from.
    void RefreshIconChoices();
    // The host path of that file; empty when it is not one the script installs or not found.
    QString IconSourceFile() const;

protected:
    TItemPtr CreateItem() const override;
    void ValidateForm(QStringList &AMessages) override;
    void LoadForm() override;
    void SaveForm() override;

private:
    void FillInstalledFiles();
    QString HostSourceOf(const QString &AInstalledPath) const;
    void LoadIconIndex();

    QLineEdit *FName = nullptr;
    QComboBox *FFilename = nullptr;
    QLineEdit *FParameters = nullptr;
    TLookupCombo *FWorkingDir = nullptr;
    TLookupCombo *FIconFilename = nullptr;
    QComboBox *FIcons = nullptr;
    QList<QImage> FImageList2;
    QLineEdit *FComment = nullptr;
    THotKeyEdit *FHotKey = nullptr;
    TFlagBoxes *FFlags = nullptr;

    TIconReader FIconReader;
    QList<TInstalledFile> FInstalled; // Source plain, defines put in
    QString FScriptFolder;            // where relative sources start
    QString FIconsFrom;               // the host file the picker shows
    bool FLoading = false;
    QString FLoadedIconIndex; // the IconIndex the picker stood for after loading
    QKeySequence FLoadedHotKey;
};

} // namespace varnook
