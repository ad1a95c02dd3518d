#pragma once
// Asks how a dropped folder is to be added: the folder itself, its sub folders, their files and
// which files.

#include "pages/FilesPageCommands.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace varnook {

class TfrmInnoBase;

class TfrmAddDirectory : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAddDirectory(QWidget *AParent = nullptr);

    // What the boxes say; an empty wildcard means every file.
    TAddDirectoryOptions Options() const;

    QCheckBox *cbAddDirs() const { return FAddDirs; }
    QCheckBox *cbAddSubDirs() const { return FAddSubDirs; }
    QCheckBox *cbAddFiles() const { return FAddFiles; }
    QLineEdit *edtWildcard() const { return FWildcard; }

    // Shows the dialog; the options when it ends with OK.
    static std::optional<TAddDirectoryOptions> Ask(QWidget *AParent);

private:
    TfrmInnoBase *FBase;
    QCheckBox *FAddDirs;
    QCheckBox *FAddSubDirs;
    QCheckBox *FAddFiles;
    QLineEdit *FWildcard;
};

} // namespace varnook
