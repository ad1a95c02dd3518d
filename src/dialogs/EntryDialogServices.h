#pragma once
// What an entry dialog asks of its surroundings. The main window hands its own; tests hand fakes.

#include <QString>

#include <functional>

class QWidget;

namespace varnook {

class IMainWindow;
class IMessageService;

struct TEntryDialogServices
{
    IMainWindow *Main = nullptr; // the document and the function lists; the open main window when null
    IMessageService *Messages = nullptr; // plain message boxes when null
    // A file or folder chosen by the user, as a host path; empty when cancelled.
    std::function<QString(QWidget *AParent)> BrowseFile;
    std::function<QString(QWidget *AParent)> BrowseFolder;
};

} // namespace varnook
