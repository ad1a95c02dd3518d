#pragma once
// The message box expert: writes a call of Inno Setup's MsgBox for the [Code] section, as a
// plain call or embedded in an if or case statement, and types it into the Pascal pane.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QsciScintilla;

namespace varnook {

class IMessageService;
class TfrmInnoBase;

enum class TMsgBoxType
{
    Information,
    Confirmation,
    Error,
    CriticalError
};

// In the order of the "Buttons" group.
enum class TMsgBoxButtons
{
    AbortRetryIgnore,
    YesNoCancel,
    Ok,
    OkCancel,
    RetryCancel,
    YesNo
};

// In the order the result codes are written.
enum class TMsgBoxResult
{
    Ok,
    Cancel,
    Abort,
    Ignore,
    Retry,
    Yes,
    No
};
inline constexpr int kMsgBoxResultCount = 7;

enum class TMsgBoxEmbed
{
    MessageOnly,
    IfStatement,
    NegativeIfStatement,
    CaseStatement
};

struct TMsgBoxOptions
{
    QStringList Lines; // the message, one entry per line
    bool QuoteMessage = true;
    TMsgBoxType Type = TMsgBoxType::Error;
    TMsgBoxButtons Buttons = TMsgBoxButtons::Ok;
    TMsgBoxEmbed Embed = TMsgBoxEmbed::MessageOnly;
    QList<TMsgBoxResult> Results; // ticked result boxes; those the buttons cannot return are ignored
};

// The generated code, line breaks as "\r", and where the caret goes relative to where typing
// started. An empty text means the user cancelled.
struct TMsgBoxCode
{
    QString Text;
    int ColumnOffset = 0;
    int LineOffset = 0;
};

QString MsgBoxTypeCode(TMsgBoxType AType);
QString MsgBoxButtonsCode(TMsgBoxButtons AButtons);
QString MsgBoxResultCode(TMsgBoxResult AResult);
// The results the buttons can return, in result-code order.
QList<TMsgBoxResult> MsgBoxResultsOf(TMsgBoxButtons AButtons);
// The message argument: each line quoted (or as typed), followed by +#13#10, joined by "+".
QString MsgBoxMessageText(const QStringList &ALines, bool AQuote);
TMsgBoxCode GenerateMsgBoxCode(const TMsgBoxOptions &AOptions);

class TfrmExpertMsgBox : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExpertMsgBox(QWidget *parent = nullptr);

    // The dialog's choices as they stand.
    TMsgBoxOptions Options() const;
    void SetOptions(const TMsgBoxOptions &AOptions);
    TMsgBoxCode Code() const { return GenerateMsgBoxCode(Options()); }
    // Enables the result boxes the chosen buttons can return; none for "Message Only".
    void UpdateResultBoxes();
    // Shows the message as typed with the chosen icon and buttons.
    void TestMessageBox();
    // Where the preview goes; the dialog's own message box when unset.
    void SetMessages(IMessageService *AMessages);
    QCheckBox *ResultBox(TMsgBoxResult AResult) const { return m_results[int(AResult)]; }
    QPushButton *OkButton() const { return m_ok; }

private:
    void ResultToggled(int AIndex);
    // An if or case statement tests at least one result: OK waits for one to be ticked.
    void UpdateOk();

    TfrmInnoBase *m_base;
    QPlainTextEdit *Memo1;
    QCheckBox *CheckBox1;
    QButtonGroup *m_types;
    QButtonGroup *m_buttons;
    QCheckBox *m_results[kMsgBoxResultCount] = {};
    QComboBox *lbEmbed;
    IMessageService *m_messages = nullptr;
    QPushButton *m_ok = nullptr;
    QLabel *m_needResult = nullptr;
    bool m_settingResults = false;
};

// Shows the dialog modally; the code on "&Ok", an empty text on cancel.
TMsgBoxCode ShowMessageBoxExpert(QWidget *AParent);

// Puts the text at the caret in place of the selection, as one undo step, a "\r" starting a new
// line indented like the line it started on (one character less when a backspace follows).
// Selects the first <placeholder> when there is one.
void TypeTextIntoEditor(QsciScintilla *APane, const QString &AText);

// The whole command: asks for the code, puts it at the caret and places the caret.
// AShow stands in for the dialog in tests.
void RunMessageBoxExpert(QsciScintilla *APane, QWidget *AParent,
                         const std::function<TMsgBoxCode()> &AShow = {});

} // namespace varnook
