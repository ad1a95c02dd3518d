#pragma once
// Tells the user a newer version exists and asks whether to install it.

#include <QDialog>

#include <functional>

class QLabel;

namespace varnook {

class TfrmUpdateAvailable : public QDialog
{
    Q_OBJECT
public:
    // AOpenPage opens the version history in the browser.
    TfrmUpdateAvailable(const QString &ACurrentVersion, const QString &ALatestVersion,
                        std::function<void(const QString &)> AOpenPage, QWidget *parent = nullptr);

    QLabel *lblVersionCurrent = nullptr;
    QLabel *lblVersionLatest = nullptr;
    QLabel *lblHistory = nullptr;
};

} // namespace varnook
