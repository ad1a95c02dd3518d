#pragma once
// What other windows may ask of the main window. They never keep its objects: they ask for the
// document and the preferences on every use. "Post" operations run after the current handler.

#include "script/TextHelpers.h"

#include <QList>
#include <QMessageBox>

#include <utility>

class QWidget;

namespace varnook {

enum class TMsgIcon
{
    Error,
    Warning,
    Information,
    Confirmation
};

// Every message box of the program goes through one service, so that tests can answer them.
class IMessageService
{
public:
    virtual ~IMessageService() = default;
    // Shows the text with the icon and buttons and returns the button chosen.
    virtual QMessageBox::StandardButton Show(TMsgIcon AIcon, const QString &AText,
                                             QMessageBox::StandardButtons AButtons) = 0;
    // As Show, with some buttons captioned by what they do ("Install Inno Setup..." for Yes);
    // a service that cannot caption buttons shows the standard ones.
    using TButtonCaptions = QList<std::pair<QMessageBox::StandardButton, QString>>;
    virtual QMessageBox::StandardButton ShowWithCaptions(TMsgIcon AIcon, const QString &AText,
                                                         QMessageBox::StandardButtons AButtons,
                                                         const TButtonCaptions &ACaptions)
    {
        Q_UNUSED(ACaptions);
        return Show(AIcon, AText, AButtons);
    }
};

class TInnoScript;
class TInnoPreferences;

class IMainWindow
{
public:
    virtual ~IMainWindow() = default;

    virtual TInnoScript *Script() = 0;
    virtual TInnoPreferences *Preferences() = 0;
    // The parameterless Boolean functions of the [Code] text, each with its one-based line.
    virtual void BuildCheckFunctionList(TNumberedLines &AList) = 0;
    // The procedures of the [Code] text, each with its one-based line.
    virtual void BuildFunctionList(TNumberedLines &AList) = 0;
    virtual void SetOutputExeFilename(const QString &AFilename) = 0;

    virtual void PostRefreshActionStates() = 0;
    virtual void PostRebuildPageMenus() = 0;
    virtual void PostGotoScriptPosition(int ALine, int AColumn) = 0;
    virtual void PostFocusControl(QWidget *AControl) = 0;
    virtual void PostSelectStartupPage() = 0;
};

// The application's main window, or null when none is open.
IMainWindow *FindMainWindow();

} // namespace varnook
