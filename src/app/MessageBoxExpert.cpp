/*
 * Collects the pieces of a Pascal-script MsgBox call in a dialog and turns them into a code
 * snippet that is typed into a QsciScintilla pane. The dialog gathers the message, type, buttons,
 * embedding and tested results into TMsgBoxOptions. GenerateMsgBoxCode builds the call either bare
 * or wrapped in an if, if not or case statement, together with line and column offsets for the
 * caret. RunMessageBoxExpert shows the dialog, or a supplied function in its place, and types the
 * snippet at the caret through TypeTextIntoEditor. It then moves the caret by those offsets,
 * measured from where typing started. Snippets mark line breaks with '\r'; the typing step turns
 * each one into the pane's end-of-line plus the indentation of the starting line.
 */
#include "app/MessageBoxExpert.h"

#include "app/MessageService.h"
#include "controls/InnoBaseForm.h"
#include "editor/Qsci.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace varnook {

namespace {

// Line-break marker inside snippets; TypeTextIntoEditor replaces each one with the pane's
// end-of-line followed by the base indentation.
constexpr QChar kBreak = u'\r';
// Placed directly after a kBreak, it removes one character from that break's indentation; anywhere
// else it is dropped without effect.
constexpr QChar kBackspace = u'\b';

// Indexed by the integer value of TMsgBoxResult, the same order used by m_results and the code
// table in MsgBoxResultCode.
const char *const kResultCaptions[kMsgBoxResultCount] = {"Ok",    "Cancel", "Abort", "Ignore",
                                                         "Retry", "Yes",    "No"};
const char *const kResultNames[kMsgBoxResultCount] = {"cbResultOk",     "cbResultCancel", "cbResultAbort",
                                                      "cbResultIgnore", "cbResultRetry",  "cbResultYes",
                                                      "cbResultNo"};

// One radio button of the Buttons group; the enum value doubles as the button's QButtonGroup id.
struct TButtonsRow
{
    TMsgBoxButtons Buttons;
    const char *Name;
    const char *Caption;
};
// The row order sets only the on-screen order, since the ids come from Buttons and checkedId()
// converts straight back to the enum.
const TButtonsRow kButtonsRows[] = {
    {TMsgBoxButtons::AbortRetryIgnore, "rbAbortRetryIgnore", "Abort, Retry && Ignore"},
    {TMsgBoxButtons::YesNoCancel, "rbYesNoCancel", "Yes, No && Cancel"},
    {TMsgBoxButtons::Ok, "rbOk", "Ok"},
    {TMsgBoxButtons::OkCancel, "rbOkCancel", "Ok && Cancel"},
    {TMsgBoxButtons::RetryCancel, "rbRetryCancel", "Retry && Cancel"},
    {TMsgBoxButtons::YesNo, "rbYesNo", "Yes && No"},
};

// Qt standard buttons for the Test preview; any value not listed falls back to Ok alone.
QMessageBox::StandardButtons PreviewButtons(TMsgBoxButtons AButtons)
{
    switch (AButtons) {
    case TMsgBoxButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case TMsgBoxButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TMsgBoxButtons::Ok:
        return QMessageBox::Ok;
    case TMsgBoxButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case TMsgBoxButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case TMsgBoxButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// Error previews with the warning icon and CriticalError with the error icon.
TMsgIcon PreviewIcon(TMsgBoxType AType)
{
    switch (AType) {
    case TMsgBoxType::Information:
        return TMsgIcon::Information;
    case TMsgBoxType::Confirmation:
        return TMsgIcon::Confirmation;
    case TMsgBoxType::Error:
        return TMsgIcon::Warning;
    case TMsgBoxType::CriticalError:
        return TMsgIcon::Error;
    }
    return TMsgIcon::Information;
}

// Doubles embedded quotes before wrapping, so it's becomes 'it''s'.
QString QuotePascal(QString text)
{
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

// The chosen results the buttons can return, in result-code order.
QList<TMsgBoxResult> ChosenResults(const TMsgBoxOptions &AOptions)
{
    QList<TMsgBoxResult> chosen;
    // A bare call tests nothing, so ticks left over from another embedding count as no results.
    if (AOptions.Embed == TMsgBoxEmbed::MessageOnly)
        return chosen;
    // Filtering through MsgBoxResultsOf drops ticks the current buttons cannot return and fixes
    // the order, whatever order Results holds.
    for (TMsgBoxResult r : MsgBoxResultsOf(AOptions.Buttons))
        if (AOptions.Results.contains(r))
            chosen.append(r);
    return chosen;
}

// Unknown end-of-line modes fall back to CR LF.
QString EolText(const QsciScintilla *APane)
{
    switch (APane->eolMode()) {
    case QsciScintilla::EolWindows:
        return QStringLiteral("\r\n");
    case QsciScintilla::EolUnix:
        return QStringLiteral("\n");
    case QsciScintilla::EolMac:
        return QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

} // namespace

// The code tables in these three functions are indexed by enum value, so they must follow the
// enums' declaration order.
QString MsgBoxTypeCode(TMsgBoxType AType)
{
    static const char *const codes[] = {"mbInformation", "mbConfirmation", "mbError", "mbCriticalError"};
    return QString::fromLatin1(codes[int(AType)]);
}

QString MsgBoxButtonsCode(TMsgBoxButtons AButtons)
{
    static const char *const codes[] = {"MB_ABORTRETRYIGNORE", "MB_YESNOCANCEL", "MB_OK",
                                        "MB_OKCANCEL",         "MB_RETRYCANCEL", "MB_YESNO"};
    return QString::fromLatin1(codes[int(AButtons)]);
}

QString MsgBoxResultCode(TMsgBoxResult AResult)
{
    static const char *const codes[kMsgBoxResultCount] = {"IDOK",    "IDCANCEL", "IDABORT", "IDIGNORE",
                                                          "IDRETRY", "IDYES",    "IDNO"};
    return QString::fromLatin1(codes[int(AResult)]);
}

// Results come in result-code order (Ok, Cancel, Abort, Ignore, Retry, Yes, No), not in button
// order; AbortRetryIgnore therefore gives Abort, Ignore, Retry.
QList<TMsgBoxResult> MsgBoxResultsOf(TMsgBoxButtons AButtons)
{
    using R = TMsgBoxResult;
    switch (AButtons) {
    case TMsgBoxButtons::AbortRetryIgnore:
        return {R::Abort, R::Ignore, R::Retry};
    case TMsgBoxButtons::YesNoCancel:
        return {R::Cancel, R::Yes, R::No};
    case TMsgBoxButtons::Ok:
        return {R::Ok};
    case TMsgBoxButtons::OkCancel:
        return {R::Ok, R::Cancel};
    case TMsgBoxButtons::RetryCancel:
        return {R::Cancel, R::Retry};
    case TMsgBoxButtons::YesNo:
        return {R::Yes, R::No};
    }
    return {};
}

// Each line is followed by +#13#10 and the parts are joined with +, so quoted ["Hi", "Bye"] gives
// 'Hi'+#13#10+'Bye'+#13#10. Unquoted lines go in verbatim as expressions.
QString MsgBoxMessageText(const QStringList &ALines, bool AQuote)
{
    QStringList parts;
    for (const QString &line : ALines)
        parts.append((AQuote ? QuotePascal(line) : line) + QStringLiteral("+#13#10"));
    // MsgBox needs a message argument even when there is nothing to say.
    if (parts.isEmpty())
        return QStringLiteral("''");
    return parts.join(u'+');
}

TMsgBoxCode GenerateMsgBoxCode(const TMsgBoxOptions &AOptions)
{
    // Example: quoted line "Go?", Confirmation and YesNo give MsgBox('Go?'+#13#10, mbConfirmation,
    // MB_YESNO).
    const QString call = QStringLiteral("MsgBox(") +
                         MsgBoxMessageText(AOptions.Lines, AOptions.QuoteMessage) + QStringLiteral(", ") +
                         MsgBoxTypeCode(AOptions.Type) + QStringLiteral(", ") +
                         MsgBoxButtonsCode(AOptions.Buttons) + u')';
    // Empty for MessageOnly, so only the if and case forms use codes.
    const QList<TMsgBoxResult> chosen = ChosenResults(AOptions);
    QStringList codes;
    for (TMsgBoxResult r : chosen)
        codes.append(MsgBoxResultCode(r));

    TMsgBoxCode code;
    switch (AOptions.Embed) {
    case TMsgBoxEmbed::MessageOnly:
        code.Text = call + u';';
        break;
    case TMsgBoxEmbed::IfStatement:
    case TMsgBoxEmbed::NegativeIfStatement: {
        // Several results test membership, one an equality; either form gets the block the
        // caret is put into. "not" binds tighter than "=" and "in": the negative form needs the
        // parentheses, or it would negate the number MsgBox returns.
        const QString test = codes.size() > 1
                                 ? call + QStringLiteral(" in [") + codes.join(QStringLiteral(", ")) + u']'
                                 : call + QStringLiteral(" = ") + codes.value(0);
        if (AOptions.Embed == TMsgBoxEmbed::NegativeIfStatement)
            code.Text = QStringLiteral("if not (") + test + QStringLiteral(") then ");
        else
            code.Text = QStringLiteral("if ") + test + QStringLiteral(" then ");
        // Adds begin, a line holding two blanks, and end, each on its own line after the header.
        code.Text += kBreak + QStringLiteral("begin") + kBreak + QStringLiteral("  ") + kBreak +
                     QStringLiteral("end; ");
        // Two lines down from the starting line is the blank line inside the block; two columns
        // past the starting column sits after its blanks when typing began at the line's
        // indentation.
        code.ColumnOffset = 2;
        code.LineOffset = 2;
        break;
    }
    case TMsgBoxEmbed::CaseStatement:
        code.Text = QStringLiteral("case ") + call + QStringLiteral(" of ") + kBreak;
        for (const QString &r : codes)
            code.Text += QStringLiteral("  ") + r + QStringLiteral(": ;") + kBreak;
        code.Text += QStringLiteral("end;");
        // The caret goes to the first label line, just before its ';'. For IDYES that is 2 + 5 + 2
        // = 9, in "  IDYES: ;".
        code.LineOffset = 1;
        code.ColumnOffset = codes.isEmpty() ? 0 : int(QStringLiteral("  ").size() + codes.first().size() + 2);
        break;
    }
    // Text typed after the snippet starts on a fresh line; the if form ends with "end; " and the
    // other forms end without a break, so each gets one here.
    if (!code.Text.endsWith(kBreak))
        code.Text += kBreak;
    return code;
}

// Builds the whole form in code; the object names identify each widget.
TfrmExpertMsgBox::TfrmExpertMsgBox(QWidget *parent) : QDialog(parent), m_base(new TfrmInnoBase(this))
{
    setObjectName(QStringLiteral("frmExpertMsgBox"));
    setWindowTitle(QStringLiteral("Message Box"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pnlTitle"));
    strip->setAutoFillBackground(true);
    strip->setBackgroundRole(QPalette::Base);
    auto *stripLayout = new QVBoxLayout(strip);
    auto *title = new QLabel(QStringLiteral("Message Box Expert"), strip);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    stripLayout->addWidget(title);
    stripLayout->addWidget(new QLabel(QStringLiteral("Specify message box details below..."), strip));
    layout->addWidget(strip);

    auto *messageLabel = new QLabel(QStringLiteral("&Message:"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setTabChangesFocus(true);
    Memo1->setMinimumHeight(80);
    messageLabel->setBuddy(Memo1);
    layout->addWidget(messageLabel);
    layout->addWidget(Memo1, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("&Quote Message Text"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    layout->addWidget(CheckBox1);

    auto *groups = new QHBoxLayout;
    auto *typeGroup = new QGroupBox(QStringLiteral("MsgBox Type"), this);
    auto *typeLayout = new QVBoxLayout(typeGroup);
    m_types = new QButtonGroup(this);
    const char *const typeCaptions[] = {"Information", "Confirmation", "Error", "Critical Error"};
    // Ids 0 to 3 match the TMsgBoxType values that Options and SetOptions cast to and from.
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(QString::fromLatin1(typeCaptions[i]), typeGroup);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        m_types->addButton(radio, i);
        typeLayout->addWidget(radio);
    }
    typeLayout->addStretch(1);
    // Defaults are the Error type and the Ok button, so both groups always have a checked id.
    m_types->button(int(TMsgBoxType::Error))->setChecked(true);

    auto *buttonsGroup = new QGroupBox(QStringLiteral("Buttons"), this);
    auto *buttonsLayout = new QVBoxLayout(buttonsGroup);
    m_buttons = new QButtonGroup(this);
    for (const TButtonsRow &row : kButtonsRows) {
        auto *radio = new QRadioButton(QString::fromLatin1(row.Caption), buttonsGroup);
        radio->setObjectName(QString::fromLatin1(row.Name));
        m_buttons->addButton(radio, int(row.Buttons));
        buttonsLayout->addWidget(radio);
    }
    m_buttons->button(int(TMsgBoxButtons::Ok))->setChecked(true);

    auto *resultGroup = new QGroupBox(QStringLiteral("Function Result"), this);
    auto *resultLayout = new QGridLayout(resultGroup);
    for (int i = 0; i < kMsgBoxResultCount; ++i) {
        m_results[i] = new QCheckBox(QString::fromLatin1(kResultCaptions[i]), resultGroup);
        m_results[i]->setObjectName(QString::fromLatin1(kResultNames[i]));
        // Four boxes per column: indices 0 to 3 go in the first column and 4 to 6 in the second.
        resultLayout->addWidget(m_results[i], i % 4, i / 4);
        // i is captured by value, so each box reports its own index.
        connect(m_results[i], &QCheckBox::toggled, this, [this, i] { ResultToggled(i); });
    }
    groups->addWidget(typeGroup);
    groups->addWidget(buttonsGroup);
    groups->addWidget(resultGroup);
    layout->addLayout(groups);

    auto *embedRow = new QHBoxLayout;
    auto *embedLabel = new QLabel(QStringLiteral("&Embed:"), this);
    lbEmbed = new QComboBox(this);
    lbEmbed->setObjectName(QStringLiteral("lbEmbed"));
    lbEmbed->addItems({QStringLiteral("Message Only"), QStringLiteral("If Statement"),
                       QStringLiteral("Negative If Statement"), QStringLiteral("Case Statement")});
    embedLabel->setBuddy(lbEmbed);
    embedRow->addWidget(embedLabel);
    embedRow->addWidget(lbEmbed, 1);
    layout->addLayout(embedRow);
    m_needResult = new QLabel(QStringLiteral("Tick the result the statement tests."), this);
    m_needResult->setObjectName(QStringLiteral("lblNeedResult"));
    layout->addWidget(m_needResult);

    auto *buttons = new QDialogButtonBox(this);
    auto *test = buttons->addButton(QStringLiteral("&Test"), QDialogButtonBox::ActionRole);
    test->setObjectName(QStringLiteral("btnTest"));
    auto *cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *ok = buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    m_ok = ok;
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(test, &QPushButton::clicked, this, &TfrmExpertMsgBox::TestMessageBox);
    // idToggled fires for the button being unchecked as well as the one being checked; reacting
    // only to the check updates once per change.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            UpdateResultBoxes();
    });
    connect(lbEmbed, &QComboBox::currentIndexChanged, this, &TfrmExpertMsgBox::UpdateResultBoxes);

    m_base->InstallEditMenus();
    // Sets the initial enabled state of the result boxes and of Ok.
    UpdateResultBoxes();
    Memo1->setFocus();
}

void TfrmExpertMsgBox::SetMessages(IMessageService *AMessages)
{
    m_messages = AMessages;
}

// Reads the current widget state; calls such as UpdateOk rely on it having no side effects.
TMsgBoxOptions TfrmExpertMsgBox::Options() const
{
    TMsgBoxOptions options;
    // An empty memo yields no lines, so the message becomes ''; otherwise a trailing newline
    // yields a final empty line.
    if (!Memo1->toPlainText().isEmpty())
        options.Lines = Memo1->toPlainText().split(u'\n');
    options.QuoteMessage = CheckBox1->isChecked();
    options.Type = TMsgBoxType(m_types->checkedId());
    options.Buttons = TMsgBoxButtons(m_buttons->checkedId());
    options.Embed = TMsgBoxEmbed(lbEmbed->currentIndex());
    for (int i = 0; i < kMsgBoxResultCount; ++i)
        if (m_results[i]->isEnabled() && m_results[i]->isChecked())
            options.Results.append(TMsgBoxResult(i));
    return options;
}

// Changing the buttons and the embedding already triggers UpdateResultBoxes through the signals
// connected in the constructor.
void TfrmExpertMsgBox::SetOptions(const TMsgBoxOptions &AOptions)
{
    Memo1->setPlainText(AOptions.Lines.join(u'\n'));
    CheckBox1->setChecked(AOptions.QuoteMessage);
    m_types->button(int(AOptions.Type))->setChecked(true);
    m_buttons->button(int(AOptions.Buttons))->setChecked(true);
    lbEmbed->setCurrentIndex(int(AOptions.Embed));
    // While the flag is set, ResultToggled keeps its other ticks, so several stored results can be
    // restored at once.
    m_settingResults = true;
    for (int i = 0; i < kMsgBoxResultCount; ++i)
        m_results[i]->setChecked(AOptions.Results.contains(TMsgBoxResult(i)));
    m_settingResults = false;
    UpdateResultBoxes();
}

void TfrmExpertMsgBox::UpdateResultBoxes()
{
    // Any embedding other than a bare call tests results.
    const bool any = lbEmbed->currentIndex() != int(TMsgBoxEmbed::MessageOnly);
    const QList<TMsgBoxResult> possible = MsgBoxResultsOf(TMsgBoxButtons(m_buttons->checkedId()));
    for (int i = 0; i < kMsgBoxResultCount; ++i)
        m_results[i]->setEnabled(any && possible.contains(TMsgBoxResult(i)));
    UpdateOk();
}

// Ok needs at least one usable result unless the call is bare; otherwise the hint label explains
// what is missing.
void TfrmExpertMsgBox::UpdateOk()
{
    const TMsgBoxOptions options = Options();
    const bool complete = options.Embed == TMsgBoxEmbed::MessageOnly || !ChosenResults(options).isEmpty();
    m_ok->setEnabled(complete);
    m_needResult->setVisible(!complete);
}

void TfrmExpertMsgBox::ResultToggled(int AIndex)
{
    // Outside a case statement only one result can be tested.
    if (!m_settingResults && lbEmbed->currentIndex() != int(TMsgBoxEmbed::CaseStatement)) {
        m_settingResults = true;
        for (int i = 0; i < kMsgBoxResultCount; ++i)
            if (i != AIndex)
                m_results[i]->setChecked(false);
        m_settingResults = false;
    }
    UpdateOk();
}

// Previews with the raw memo text, not the generated code, so quoting and #13#10 play no part
// here.
void TfrmExpertMsgBox::TestMessageBox()
{
    const TMsgBoxOptions options = Options();
    TQtMessageService own(this);
    // An injected service is used when one is set; otherwise a local TQtMessageService parented to
    // the dialog is used.
    IMessageService &messages = m_messages ? *m_messages : own;
    messages.Show(PreviewIcon(options.Type), Memo1->toPlainText(), PreviewButtons(options.Buttons));
}

// A rejected dialog returns an empty code, which RunMessageBoxExpert takes as nothing to insert.
TMsgBoxCode ShowMessageBoxExpert(QWidget *AParent)
{
    TfrmExpertMsgBox dialog(AParent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.Code();
}

void TypeTextIntoEditor(QsciScintilla *APane, const QString &AText)
{
    QString text = AText;
    // Drops '\n' so that only kBreak produces line breaks.
    text.remove(u'\n');
    if (text.isEmpty() || !APane)
        return;
    const QString eol = EolText(APane);
    // Each new line starts with the indentation of the line typing started on; the snippet's own
    // leading blanks come on top. Copying the line above instead would add them up line by line.
    QString baseIndent;
    {
        // Measures the leading spaces and tabs of the caret's line; this run is reused after every
        // break.
        int line = 0;
        int index = 0;
        APane->getCursorPosition(&line, &index);
        const QString start = APane->text(line);
        qsizetype run = 0;
        while (run < start.size() && (start.at(run) == u' ' || start.at(run) == u'\t'))
            ++run;
        baseIndent = start.left(run);
    }
    QString typed;
    qsizetype placeholderStart = -1;
    qsizetype placeholderEnd = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == kBreak) {
            QString indent = baseIndent;
            // A backspace after the break shortens only that line's indentation, by one character.
            if (i + 1 < text.size() && text.at(i + 1) == kBackspace && !indent.isEmpty())
                indent.chop(1);
            typed += eol + indent;
        } else if (c != kBackspace) {
            typed += c;
        }
        // The first '<' and the next '>' after it mark a placeholder range in typed, with the end
        // just past '>': "a<b>" gives 1 to 4, which selects "<b>".
        if (c == u'<' && placeholderStart < 0)
            placeholderStart = typed.size() - 1;
        else if (c == u'>' && placeholderStart >= 0 && placeholderEnd < 0)
            placeholderEnd = typed.size();
    }
    // All at once: typed a character at a time with events running between them, the rest of
    // the text went into whatever a command loaded meanwhile (another script, a reloaded one).
    const long start = APane->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    // Grouped as one undo action, so a single undo removes the whole snippet.
    APane->beginUndoAction();
    APane->replaceSelectedText(typed);
    APane->endUndoAction();
    if (placeholderEnd > placeholderStart && placeholderStart >= 0) {
        // The pane counts bytes of UTF-8.
        const long from = start + long(typed.left(placeholderStart).toUtf8().size());
        const long to = start + long(typed.left(placeholderEnd).toUtf8().size());
        APane->SendScintilla(QsciScintillaBase::SCI_SETSEL, from, to);
    }
}

void RunMessageBoxExpert(QsciScintilla *APane, QWidget *AParent, const std::function<TMsgBoxCode()> &AShow)
{
    // A supplied AShow takes the place of the dialog; an empty result or a missing pane inserts
    // nothing.
    const TMsgBoxCode code = AShow ? AShow() : ShowMessageBoxExpert(AParent);
    if (code.Text.isEmpty() || !APane)
        return;
    int line = 0;
    int column = 0;
    // The caret position from before typing is the origin for both offsets.
    APane->getCursorPosition(&line, &column);
    TypeTextIntoEditor(APane, code.Text);
    // With both offsets zero, as for a bare call, the caret stays where typing left it.
    if (code.ColumnOffset == 0 && code.LineOffset == 0)
        return;
    int endLine = 0;
    int endColumn = 0;
    APane->getCursorPosition(&endLine, &endColumn);
    // A zero offset keeps that coordinate where typing ended, so each axis is adjusted on its own.
    if (code.LineOffset != 0)
        endLine = line + code.LineOffset;
    if (code.ColumnOffset != 0)
        endColumn = column + code.ColumnOffset;
    APane->setCursorPosition(endLine, endColumn);
}

} // namespace varnook
