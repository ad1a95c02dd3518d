// The thirteen pages of the settings dialog: each control, the directive it edits and its default.

#include "settings/ColourCombo.h"
#include "settings/SettingsDialog.h"
#include "settings/SettingsValues.h"

#include "controls/InnoBaseForm.h"
#include "controls/LookupCombo.h"
#include "script/VersionPairs.h"
#include "script/vocabulary/SetupDirectives.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace varnook {

namespace {
// Directives 6.4 reads only to warn that it ignores them; their controls stay for older scripts.
const QString ObsoleteNote =
    QStringLiteral("Inno Setup 6.4 ignores this directive: it is written only when you change it.");

// The largest whole number a spin box holds exactly.
constexpr double SpinMaximum = 9.0e15;

// Every page method except Path looks its names up here without checking first, so the names they
// pass are [Setup] directives known to the 6.4 vocabulary.
const TSetupDirective &Vocabulary(const QString &AName)
{
    return SetupDirective(AName);
}

// Builds the refusal message from the directive's range followed by each of its words. For Minimum
// 0, Maximum 100 and the words "max" and "auto", the list reads "0 through 100, or max, or auto".
QString OutOfRange(const TSetupDirective &ADirective)
{
    QString accepted = QStringLiteral("%1 through %2").arg(ADirective.Minimum).arg(ADirective.Maximum);
    for (const QString &word : ADirective.WordsList())
        accepted += QStringLiteral(", or ") + word;
    return QStringLiteral("Inno Setup does not accept this value of %1. Valid values: %2.")
        .arg(ADirective.NameText(), accepted);
}
} // namespace

// Lays out one page: group boxes whose rows are label and control pairs, filled row by row over
// one or more columns.
class TSettingsPageBuilder
{
public:
    // The page gets a vertical layout without margins, and each Group adds one box to it.
    // CreatePage must already have run for this page, because Named appends to the last list in
    // the dialog's m_pageControls.
    TSettingsPageBuilder(TfrmSettings &ADialog, QWidget *APage)
        : m_dialog(ADialog), m_page(APage), m_pageLayout(new QVBoxLayout(APage))
    {
        m_pageLayout->setContentsMargins(0, 0, 0, 0);
    }
    // Adding the stretch when the builder goes out of scope keeps the group boxes packed at the
    // top of the page, so the builder has to live until the page's last Group has been filled.
    ~TSettingsPageBuilder() { m_pageLayout->addStretch(1); }
    TSettingsPageBuilder(const TSettingsPageBuilder &) = delete;
    TSettingsPageBuilder &operator=(const TSettingsPageBuilder &) = delete;

    // Each group box gets its own grid and restarts the cell count at 0. AColumns therefore holds
    // only for this box, and Row, Wide and GroupBox work on this box until the next Group call.
    void Group(const QString &ATitle, int AColumns = 1)
    {
        auto *box = new QGroupBox(ATitle, m_page);
        m_grid = new QGridLayout(box);
        m_grid->setHorizontalSpacing(8);
        m_grid->setVerticalSpacing(4);
        m_columns = AColumns;
        m_cell = 0;
        m_pageLayout->addWidget(box);
    }
    QGridLayout *Grid() const { return m_grid; }
    // This is the box of the last Group call, and new controls are parented to it. Group must
    // therefore come before any Row, Wide or Check on the page.
    QWidget *GroupBox() const { return m_grid->parentWidget(); }

    // A whole row for a control without a separate label.
    void Wide(QWidget *AControl)
    {
        // Moves to the start of the next grid row when the current row is partly filled. With two
        // columns and m_cell at 3: 3 % 2 is 1, so m_cell becomes 4, the control goes in row 2
        // across four grid columns, and m_cell ends at 6.
        if (m_cell % m_columns != 0)
            m_cell += m_columns - m_cell % m_columns;
        m_grid->addWidget(AControl, m_cell / m_columns, 0, 1, m_columns * 2);
        m_cell += m_columns;
    }

    // ABuddy: the control inside AControl that the label stands for, when AControl holds several.
    void Row(const QString &ALabel, QWidget *AControl, QWidget *ABuddy = nullptr)
    {
        // Each logical cell takes two grid columns, one for the label and one for the control.
        // With two columns and m_cell at 3 the row is 1 and the column is 2, so the label sits in
        // grid column 2 and the control in grid column 3.
        const int row = m_cell / m_columns;
        const int column = (m_cell % m_columns) * 2;
        if (ALabel.isEmpty()) {
            m_grid->addWidget(AControl, row, column, 1, 2);
        } else {
            auto *label = new QLabel(ALabel, GroupBox());
            label->setBuddy(ABuddy ? ABuddy : AControl);
            m_grid->addWidget(label, row, column);
            m_grid->addWidget(AControl, row, column + 1);
        }
        ++m_cell;
    }

    // Registers the control under its object name for the dialog's Control lookups and adds it to
    // the current page's list. It returns the control with its own type so the caller can keep
    // using it.
    template <typename T> T *Named(T *AControl, const QString &AName)
    {
        AControl->setObjectName(AName);
        m_dialog.m_controls.insert(AName, AControl);
        m_dialog.m_pageControls.last().append(AName);
        return AControl;
    }

    QCheckBox *Check(const QString &ALabel, const QString &AName, const QString &ADirective)
    {
        // A label ending in ":" stands beside the box; otherwise it is the box's own text.
        const bool beside = ALabel.endsWith(u':');
        auto *box = Named(new QCheckBox(beside ? QString() : ALabel, GroupBox()), AName);
        // Starts from the vocabulary's default. A default that BoolFromValue cannot read leaves
        // the box unchecked.
        box->setChecked(BoolFromValue(Vocabulary(ADirective).DefaultText()).value_or(false));
        Row(beside ? ALabel : QString(), box);
        auto &b = Bind(ADirective, {box});
        // Reports whether the value was understood as yes or no. Anything else, such as an
        // expression for a YesNoOrExpression directive, unchecks the box and returns false, which
        // tells the dialog the controls cannot show it.
        b.Load = [box](const QString &AValue) {
            const std::optional<bool> on = BoolFromValue(AValue);
            box->setChecked(on.value_or(false));
            return on.has_value();
        };
        // Store always yields a yes or no word. A line written in another spelling therefore
        // counts as changed only when the box's state differs from what was loaded, because Loaded
        // holds this same Store output.
        b.Store = [box] { return YesNoValue(box->isChecked()); };
        b.Clear = [box] { box->setChecked(false); };
        return box;
    }

    QLineEdit *Text(const QString &ALabel, const QString &AName, const QString &ADirective)
    {
        // The field starts with the vocabulary's default text, so a new script shows the value 6.4
        // would use.
        auto *edit = Named(new QLineEdit(Vocabulary(ADirective).DefaultText(), GroupBox()), AName);
        Row(ALabel, edit);
        BindText(ADirective, edit);
        return edit;
    }

    // A text field with a button that picks a file or a folder.
    QLineEdit *Path(const QString &ALabel, const QString &AName, const QString &ADirective, bool AFolder)
    {
        // Path also serves names outside the vocabulary, such as the program's own LogFile
        // setting. Those fields start empty instead of going through Vocabulary.
        const QString defaultText =
            FindSetupDirective(ADirective) ? Vocabulary(ADirective).DefaultText() : QString();
        auto *holder = new QWidget(GroupBox());
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        auto *edit = Named(new QLineEdit(defaultText, holder), AName);
        auto *browse = new QToolButton(holder);
        browse->setText(QStringLiteral("..."));
        browse->setObjectName(AName + QStringLiteral("Browse"));
        row->addWidget(edit, 1);
        row->addWidget(browse);
        Row(ALabel, holder, edit);
        // Recording the browse button as the edit's companion lets it follow the edit's enabled
        // state.
        m_dialog.m_companions.insert(edit, browse);
        // The dialog opens at whatever the field holds. A cancelled dialog returns an empty
        // string, which leaves the field unchanged.
        QObject::connect(browse, &QToolButton::clicked, edit, [edit, AFolder] {
            const QString chosen = AFolder ? QFileDialog::getExistingDirectory(edit, QString(), edit->text())
                                           : QFileDialog::getOpenFileName(edit, QString(), edit->text());
            if (!chosen.isEmpty())
                edit->setText(chosen);
        });
        BindText(ADirective, edit);
        return edit;
    }

    // A whole number in the directive's range: a spin box, or, when the directive also takes words
    // ("max", "auto"), a list of those words that accepts a typed number.
    QWidget *Number(const QString &ALabel, const QString &AName, const QString &ADirective)
    {
        const TSetupDirective &directive = Vocabulary(ADirective);
        // A directive that also takes words cannot live in a spin box, so it gets an editable list
        // instead.
        if (!directive.WordsList().isEmpty())
            return NumberOrWords(ALabel, AName, directive);
        // Whole numbers beyond the range of int: extra disk space is counted in bytes.
        auto *spin = Named(new QDoubleSpinBox(GroupBox()), AName);
        // The C locale makes the number show and parse the same way whatever the system locale is.
        spin->setLocale(QLocale::c());
        spin->setDecimals(0);
        // The upper end is capped at 9.0e15, which is below 2^53, the point up to which a double
        // still holds every whole number. This keeps the values the box can reach exact when they
        // are cast to qlonglong.
        spin->setRange(double(directive.Minimum), std::min(double(directive.Maximum), SpinMaximum));
        bool hasDefault = false;
        // If the default is not a whole number, the box is cleared, so Store returns an empty
        // value instead of the 0 that toLongLong gave.
        const qlonglong initial = directive.DefaultText().toLongLong(&hasDefault);
        spin->setValue(double(initial));
        if (!hasDefault)
            spin->clear();
        Row(ALabel, spin);
        auto &b = Bind(ADirective, {spin});
        // A value that is not a whole number leaves the spin box as it was and returns false. For
        // example, "1048576" loads, while "1 MB" does not.
        b.Load = [spin](const QString &AValue) {
            bool ok = false;
            const qlonglong number = AValue.toLongLong(&ok);
            if (ok)
                spin->setValue(double(number));
            return ok;
        };
        // An empty box stores an empty value. Otherwise the double is cast back to a whole number,
        // so 1048576 is written as "1048576".
        b.Store = [spin] {
            return spin->text().isEmpty() ? QString() : QString::number(qlonglong(spin->value()));
        };
        b.Clear = [spin] { spin->clear(); };
        return spin;
    }

    QComboBox *NumberOrWords(const QString &ALabel, const QString &AName, const TSetupDirective &ADirective)
    {
        auto *combo = Named(new QComboBox(GroupBox()), AName);
        // The list is editable so a number can be typed, and NoInsert keeps typed text out of the
        // list of words.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(ADirective.WordsList());
        // With the words "max" and "auto" the pattern is \d*|max|auto, matched case-insensitively.
        // The validator then only lets through digits or text on its way to one of the words.
        QString pattern = QStringLiteral("\\d*");
        for (const QString &word : ADirective.WordsList())
            pattern += u'|' + QRegularExpression::escape(word);
        combo->setValidator(new QRegularExpressionValidator(
            QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption), combo));
        // The default goes in as edit text, because it may be a number that is not among the
        // items.
        combo->setEditText(ADirective.DefaultText());
        Row(ALabel, combo);
        auto &b = Bind(ADirective.NameText(), {combo});
        // Any value is shown as typed. The return value tells the dialog whether the directive
        // accepts it.
        b.Load = [combo, &ADirective](const QString &AValue) {
            combo->setEditText(AValue);
            return ADirective.AcceptsNumber(AValue);
        };
        b.Store = [combo] { return combo->currentText().trimmed(); };
        b.Clear = [combo] { combo->setEditText(QString()); };
        // An empty field passes. Otherwise the trimmed text must be a number in range or one of
        // the words, or the message lists what is accepted.
        b.Validate = [combo, &ADirective] {
            const QString value = combo->currentText().trimmed();
            return value.isEmpty() || ADirective.AcceptsNumber(value) ? QString() : OutOfRange(ADirective);
        };
        return combo;
    }

    // One of the directive's words.
    QComboBox *Choice(const QString &ALabel, const QString &AName, const QString &ADirective)
    {
        const TSetupDirective &directive = Vocabulary(ADirective);
        auto *combo = Named(new QComboBox(GroupBox()), AName);
        combo->addItems(directive.WordsList());
        // If the default is not among the words, indexOf gives -1 and the list starts with nothing
        // selected.
        combo->setCurrentIndex(int(directive.WordsList().indexOf(directive.DefaultText())));
        Row(ALabel, combo);
        BindChoice(ADirective, combo);
        return combo;
    }

    TColourCombo *Colour(const QString &ALabel, const QString &AName, const QString &ADirective)
    {
        auto *combo = Named(new TColourCombo(GroupBox()), AName);
        // The combo is set only when the default parses as a colour. Otherwise it keeps its own
        // initial state.
        if (const std::optional<quint32> initial = ColourFromValue(Vocabulary(ADirective).DefaultText()))
            combo->SetValue(*initial);
        Row(ALabel, combo);
        auto &b = Bind(ADirective, {combo});
        // An unreadable colour clears the combo and returns false, so the line counts as one the
        // controls cannot show.
        b.Load = [combo](const QString &AValue) {
            const std::optional<quint32> colour = ColourFromValue(AValue);
            if (colour)
                combo->SetValue(*colour);
            else
                combo->ClearValue();
            return colour.has_value();
        };
        // A combo with no colour stores an empty value.
        b.Store = [combo] {
            const std::optional<quint32> colour = combo->Value();
            return colour ? ColourToValue(*colour) : QString();
        };
        b.Clear = [combo] { combo->ClearValue(); };
        return combo;
    }

    // All page code binds through this wrapper, not the dialog's Bind. That way every control of
    // an obsolete directive carries the note that 6.4 ignores it.
    TfrmSettings::TBinding &Bind(const QString &ADirective, QList<QWidget *> AControls)
    {
        TfrmSettings::TBinding &b = m_dialog.Bind(ADirective, std::move(AControls));
        // Directive is null for the program's own settings, so those never get the note.
        if (b.Directive && b.Directive->IsObsolete())
            for (QWidget *w : b.Controls)
                w->setToolTip(ObsoleteNote);
        return b;
    }

    void BindText(const QString &ADirective, QLineEdit *AEdit)
    {
        // Any text can be shown in the field, so Load always succeeds.
        auto &b = Bind(ADirective, {AEdit});
        b.Load = [AEdit](const QString &AValue) {
            AEdit->setText(AValue);
            return true;
        };
        b.Store = [AEdit] { return AEdit->text(); };
        b.Clear = [AEdit] { AEdit->clear(); };
    }

    void BindChoice(const QString &ADirective, QComboBox *ACombo)
    {
        auto &b = Bind(ADirective, {ACombo});
        b.Load = [ACombo](const QString &AValue) {
            // MatchFixedString compares without regard to case, so a script's "Modern" selects the
            // item "modern". An unknown word sets the index to -1 and returns false.
            const int found = ACombo->findText(AValue, Qt::MatchFixedString);
            ACombo->setCurrentIndex(found);
            return found >= 0;
        };
        // With no selection the stored value is empty, not the text of some item.
        b.Store = [ACombo] { return ACombo->currentIndex() < 0 ? QString() : ACombo->currentText(); };
        b.Clear = [ACombo] { ACombo->setCurrentIndex(-1); };
    }

    // Several of the directive's words, space separated: the words alone and all of them together
    // are offered, and anything may be typed.
    QComboBox *WordList(const QString &ALabel, const QString &AName, const QString &ADirective)
    {
        const TSetupDirective &directive = Vocabulary(ADirective);
        auto *combo = Named(new QComboBox(GroupBox()), AName);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The leading empty item lets the user pick "no value" from the list.
        combo->addItem(QString());
        combo->addItems(directive.WordsList());
        // The item with all the words together is added only when there are several. The words
        // "a", "b" and "c" give the items "", "a", "b", "c" and "a b c".
        if (directive.WordsList().size() > 1)
            combo->addItem(directive.WordsList().join(u' '));
        combo->setEditText(directive.DefaultText());
        Row(ALabel, combo);
        auto &b = Bind(ADirective, {combo});
        // Typed text is free, so Load never refuses a value.
        b.Load = [combo](const QString &AValue) {
            combo->setEditText(AValue);
            return true;
        };
        b.Store = [combo] { return combo->currentText().trimmed(); };
        b.Clear = [combo] { combo->setEditText(QString()); };
        return combo;
    }

    // "a,b" or one size for both, each in the directive's range.
    QLineEdit *SizePair(const QString &ALabel, const QString &AName, const QString &ADirective)
    {
        const TSetupDirective &directive = Vocabulary(ADirective);
        QLineEdit *edit = Text(ALabel, AName, ADirective);
        // Validate is added to the binding that Text just created under the same directive name.
        m_dialog.Binding(ADirective)->Validate = [edit, &directive] {
            const QString value = edit->text().trimmed();
            const QStringList sizes = value.split(u',');
            // Empty passes. Otherwise there may be at most two comma-separated parts, and each
            // must be a whole number within Minimum through Maximum. "640,480" passes if both
            // numbers are in range, "1,2,3" fails on the count, and "640,x" fails on the second
            // part.
            bool good = value.isEmpty() || sizes.size() <= 2;
            for (const QString &size : sizes) {
                bool ok = false;
                const qint64 number = size.trimmed().toLongLong(&ok);
                good = good && (value.isEmpty() ||
                                (ok && number >= directive.Minimum && number <= directive.Maximum));
            }
            return good ? QString() : OutOfRange(directive);
        };
        return edit;
    }

    // The control that suits the directive's kind of value.
    QWidget *Field(const QString &ALabel, const QString &AName, const QString &ADirective)
    {
        // The vocabulary's kind of value chooses the control. Both yes/no kinds get a check box,
        // and any kind not listed gets a plain text field.
        switch (Vocabulary(ADirective).Kind) {
        case TSetupValueKind::YesNo:
        case TSetupValueKind::YesNoOrExpression:
            return Check(ALabel, AName, ADirective);
        case TSetupValueKind::Number:
            return Number(ALabel, AName, ADirective);
        case TSetupValueKind::Words:
            return Choice(ALabel, AName, ADirective);
        case TSetupValueKind::WordList:
            return WordList(ALabel, AName, ADirective);
        case TSetupValueKind::File:
            return Path(ALabel, AName, ADirective, false);
        case TSetupValueKind::Folder:
            return Path(ALabel, AName, ADirective, true);
        case TSetupValueKind::Colour:
            return Colour(ALabel, AName, ADirective);
        case TSetupValueKind::SizePair:
            return SizePair(ALabel, AName, ADirective);
        default:
            return Text(ALabel, AName, ADirective);
        }
    }

    // Plain C strings keep the page tables short. They are read as Latin-1, so labels and names
    // stay within that character set.
    struct TRow
    {
        const char *Label, *Name, *Directive;
    };
    // Each row is laid out in the order given, filling the current group's cells left to right and
    // then downwards.
    void Fields(std::initializer_list<TRow> ARows)
    {
        for (const TRow &r : ARows)
            Field(QString::fromLatin1(r.Label), QString::fromLatin1(r.Name),
                  QString::fromLatin1(r.Directive));
    }

private:
    TfrmSettings &m_dialog;
    QWidget *m_page;
    QVBoxLayout *m_pageLayout;
    QGridLayout *m_grid = nullptr;
    int m_columns = 1;
    // Counts the cells used in the current group. The grid row is m_cell / m_columns and the grid
    // column is (m_cell % m_columns) * 2.
    int m_cell = 0;
};

// Six fields over two columns give three rows of label and control pairs.
void TfrmSettings::CreateAppearancePage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Appearance")));
    p.Group(QStringLiteral("Wizard Window"), 2);
    p.Fields({{"Wizard style:", "edtAppearenceWizardStyle", "WizardStyle"},
              {"Size percent:", "edtAppearenceSizePercent", "WizardSizePercent"},
              {"Resizable wizard:", "edtAppearenceWizardResizable", "WizardResizable"},
              {"Image alpha format:", "edtAppearenceAlphaFormat", "WizardImageAlphaFormat"},
              {"Stretch wizard image:", "cbAppearenceStretchImage", "WizardImageStretch"},
              {"Background colour:", "edtAppearenceBackgroundColour", "WizardImageBackColor"}});
    p.Group(QStringLiteral("Wizard Images"));
    p.Fields({{"Normal image:", "edtAppearenceNormalImage", "WizardImageFile"},
              {"Small image:", "edtAppearenceSmallImage", "WizardSmallImageFile"}});

    p.Group(QStringLiteral("Background Window"), 2);
    p.Fields({{"Show window caption:", "cbAppearenceShowWindowCaption", "WindowShowCaption"},
              {"Start maximized:", "cbAppearenceStartMaximized", "WindowStartMaximized"},
              {"Resizable window:", "cbAppearenceResizableWindow", "WindowResizable"},
              {"Window visible:", "cbAppearenceWindowVisible", "WindowVisible"}});
    // Direction is built by hand because the list shows captions, while the script holds the
    // vocabulary's words.
    auto *direction = p.Named(new TLookupCombo(p.GroupBox()), QStringLiteral("edtAppearenceDirection"));
    // Captions for the words of the vocabulary, in its order.
    const QStringList directionWords = SetupDirective(u"BackColorDirection").WordsList();
    direction->SetItems({QStringLiteral("Top to bottom"), QStringLiteral("Left to right")});
    // The default word's position among the vocabulary's words selects the caption at the same
    // position. This only works because the captions are listed in the vocabulary's order.
    direction->SetItemIndex(int(directionWords.indexOf(SetupDirective(u"BackColorDirection").DefaultText())));
    p.Row(QStringLiteral("Direction:"), direction);
    {
        auto &b = p.Bind(QStringLiteral("BackColorDirection"), {direction});
        // The script's value is lower-cased before the search. A word that is not known selects
        // nothing and returns false.
        b.Load = [direction, directionWords](const QString &AValue) {
            const int index = int(directionWords.indexOf(AValue.toLower()));
            direction->SetItemIndex(index);
            return index >= 0;
        };
        // A listed caption maps to the vocabulary word in the same position. Other text is written
        // with its spaces removed and in lower case, so typed "Left To Right" becomes
        // "lefttoright".
        b.Store = [direction, directionWords] {
            const int index = int(direction->Items().indexOf(direction->Text()));
            return index < 0 ? direction->Text().remove(u' ').toLower() : directionWords.value(index);
        };
        // Setting the index to -1 leaves no direction selected.
        b.Clear = [direction] { direction->SetItemIndex(-1); };
    }
    p.Fields({{"Color 1:", "edtColor1", "BackColor"}, {"Color 2:", "edtColor2", "BackColor2"}});

    p.Group(QStringLiteral("Icons"));
    p.Field(QStringLiteral("Installation Icon:"), QStringLiteral("edtAppearenceIcon"),
            QStringLiteral("SetupIconFile"));
}

void TfrmSettings::CreateDetailsPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Application Details")));
    p.Group(QStringLiteral("Main Details"));
    // Labels without a trailing colon become the check box's own text, not a label beside it.
    p.Fields({{"Application copyright:", "edtAppDetailsCopyright", "AppCopyright"},
              {"Application name:", "edtAppDetailsAppName", "AppName"},
              {"Version:", "edtAppDetailsVersion", "AppVerName"},
              {"Changes associations", "cbAppDetailsChangesAssociations", "ChangesAssociations"}});

    p.Group(QStringLiteral("Extra Settings"), 2);
    // Sixteen fields over two columns fill eight rows. Password and the other text directives get
    // plain fields, while the check boxes carry their own captions.
    p.Fields(
        {{"Password:", "edtAppDetailsPassword", "Password"},
         {"Application mutex:", "edtAppDetailsMutex", "AppMutex"},
         {"Extra space required:", "edtAppDetailsExtraSpace", "ExtraDiskSpaceRequired"},
         {"Always restart", "cbAppDetailsAlwaysRestart", "AlwaysRestart"},
         {"Restart if needed by Run", "cbAppDetailsRestartIfNeededByRun", "RestartIfNeededByRun"},
         {"Privileges required:", "edtAppDetailsPrivileges", "PrivilegesRequired"},
         {"Privileges overrides:", "edtAppDetailsPrivilegesOverrides", "PrivilegesRequiredOverridesAllowed"},
         {"Allow cancel during install", "cbAppDetailsAllowCancel", "AllowCancelDuringInstall"},
         {"Time stamps in UTC", "cbAppDetailsUTCTimes", "TimeStampsInUTC"},
         {"Time stamp rounding:", "edtAppDetailsTimeRounding", "TimeStampRounding"},
         {"Touch date:", "edtAppDetailsTouchDate", "TouchDate"},
         {"Touch time:", "edtAppDetailsTouchTime", "TouchTime"},
         {"Changes environment variables", "cbAppDetailsChangesEnvVars", "ChangesEnvironment"},
         {"Close applications:", "edtAppDetailsCloseApplications", "CloseApplications"},
         {"Restart applications", "cbAppDetailsRestartApplications", "RestartApplications"},
         {"Setup mutex:", "edtAppDetailsSetupMutex", "SetupMutex"}});
}

void TfrmSettings::CreateDirectoryPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Application Directory")));
    p.Group(QStringLiteral("Application Directory Settings"));
    // These three yes/no directives each get a check box with its label beside it.
    p.Fields({{"Create directory:", "cbAppDirCreateDir", "CreateAppDir"},
              {"Use previous directory:", "cbAppDirUsePrevDir", "UsePreviousAppDir"},
              {"Disable directory page:", "cbAppDirDisableDirPage", "DisableDirPage"}});
    // DefaultDirName uses a lookup combo that takes free input and offers the main window's
    // popupEditWithDirs menu.
    auto *dirName = p.Named(new TLookupCombo(p.GroupBox()), QStringLiteral("edtAppDirDirectoryName"));
    dirName->SetAllowInput(true);
    dirName->SetCustomMenu(m_base->popupEditWithDirs());
    // The field starts with the vocabulary's default, like the fields built by Field.
    dirName->SetText(SetupDirective(u"DefaultDirName").DefaultText());
    p.Row(QStringLiteral("Default directory name:"), dirName);
    {
        // The value is taken and given back as plain text, so Load never refuses one.
        auto &b = p.Bind(QStringLiteral("DefaultDirName"), {dirName});
        b.Load = [dirName](const QString &AValue) {
            dirName->SetText(AValue);
            return true;
        };
        b.Store = [dirName] { return dirName->Text(); };
        b.Clear = [dirName] { dirName->SetText(QString()); };
    }
    p.Fields({{"Dir doesn't exist warning:", "cbAppDirDoesntExistWarning", "EnableDirDoesntExistWarning"},
              {"Allow root directory:", "cbAppDirAllowRootDir", "AllowRootDirectory"},
              {"Directory exists warning:", "edtAppDirExistsWarning", "DirExistsWarning"},
              {"Allow UNC path:", "cbAppDirAllowUncPath", "AllowUNCPath"},
              {"Allow network drive:", "cbAppDirAllowNetworkDrive", "AllowNetworkDrive"},
              {"Append default dir name:", "cbAppDirAppendDirName", "AppendDefaultDirName"}});
}

void TfrmSettings::CreateCompilerPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Compiler Settings")));
    p.Group(QStringLiteral("Compiler Settings"));
    // Each directive's kind decides its control, in the order listed.
    p.Fields({{"Use setup loader:", "cbCompilerUseLoader", "UseSetupLdr"},
              {"Encryption:", "cbCompilerEncryption", "Encryption"},
              {"Output directory:", "edtCompilerOutputDir", "OutputDir"},
              {"Source directory:", "edtCompilerSourceDir", "SourceDir"},
              {"Output base filename:", "edtCompilerOutputFilename", "OutputBaseFilename"},
              {"Merge duplicate files:", "cbCompilerMergeFiles", "MergeDuplicateFiles"},
              {"Output manifest file:", "edtCompilerOutputManifest", "OutputManifestFile"},
              {"Setup Logging:", "cbCompilerLogging", "SetupLogging"},
              {"Sign Tool:", "edtCompilerSignTool", "SignTool"},
              {"Used user areas warning:", "cbCompilerUsedUserAreasWarning", "UsedUserAreasWarning"}});

    p.Group(QStringLiteral("Application ID"));
    auto *holder = new QWidget(p.GroupBox());
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // AppId is built by hand so the Generate button can sit beside its field.
    auto *appId = p.Named(new QLineEdit(holder), QStringLiteral("edtCompilerAppID"));
    auto *generate = new QPushButton(QStringLiteral("Generate"), holder);
    // The object name Button1 matches the slot that the button is connected to below.
    generate->setObjectName(QStringLiteral("Button1"));
    row->addWidget(appId, 1);
    row->addWidget(generate);
    p.Row(QStringLiteral("Application ID Value:"), holder, appId);
    // As the edit's companion, the Generate button is enabled and disabled along with the AppId
    // field.
    m_companions.insert(appId, generate);
    connect(generate, &QPushButton::clicked, this, &TfrmSettings::Button1Click);
    p.BindText(QStringLiteral("AppId"), appId);
}

void TfrmSettings::CreateCompressionPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Compression")));
    p.Group(QStringLiteral("Compression Settings"));
    p.Field(QStringLiteral("Solid Compression:"), QStringLiteral("cbCompressionSolid"),
            QStringLiteral("SolidCompression"));
    // One Compression directive fills three controls: the method list, a named level list and a
    // numbered level box.
    auto *method = p.Named(new QComboBox(p.GroupBox()), QStringLiteral("edtCompressionMethod"));
    method->addItems(CompressionMethods());
    p.Row(QStringLiteral("Compression method:"), method);
    auto *levelHolder = new QWidget(p.GroupBox());
    auto *levelRow = new QHBoxLayout(levelHolder);
    levelRow->setContentsMargins(0, 0, 0, 0);
    auto *levelStr = p.Named(new QComboBox(levelHolder), QStringLiteral("edtCompressionLevelStr"));
    levelStr->addItems(CompressionLevels());
    auto *levelInt = p.Named(new QDoubleSpinBox(levelHolder), QStringLiteral("edtCompressionLevelInt"));
    levelInt->setDecimals(0);
    levelInt->setRange(NumberedCompressionLevelMinimum, NumberedCompressionLevelMaximum);
    levelRow->addWidget(levelStr, 1);
    levelRow->addWidget(levelInt, 1);
    p.Row(QStringLiteral("Compression level:"), levelHolder, levelStr);
    // The default value is split into a method and a level. These set the method and named level
    // that the page starts with.
    const TCompressionValue initial = CompressionFromValue(SetupDirective(u"Compression").DefaultText());
    method->setCurrentText(initial.Method);
    levelStr->setCurrentText(initial.Level);
    // The numbered box always starts at zip's default level, whatever the initial method is.
    levelInt->setValue(DefaultCompressionLevel(QStringLiteral("zip")).toInt());
    {
        auto &b = p.Bind(QStringLiteral("Compression"), {method, levelStr, levelInt});
        // An unreadable value, with no method, is refused. CompressionMethodChanged runs before
        // the level is set, so a stored level is applied after it and is not overridden by it.
        b.Load = [this, method, levelStr, levelInt](const QString &AValue) {
            const TCompressionValue value = CompressionFromValue(AValue);
            if (value.Method.isEmpty())
                return false;
            method->setCurrentText(value.Method);
            CompressionMethodChanged();
            if (IsNumberedCompression(value.Method))
                levelInt->setValue(value.Level.toInt());
            else if (!value.Level.isEmpty())
                levelStr->setCurrentText(value.Level);
            return true;
        };
        // With no method the value is empty. A numbered method writes the spin box's whole number,
        // "none" writes no level, and any other method writes the named level.
        b.Store = [method, levelStr, levelInt] {
            if (method->currentIndex() < 0)
                return QString();
            const QString m = method->currentText();
            QString level;
            if (IsNumberedCompression(m))
                level = QString::number(int(levelInt->value()));
            else if (m != QLatin1String("none"))
                level = levelStr->currentText();
            return CompressionToValue({m, level});
        };
        // Clearing empties all three controls, so Store then returns an empty value.
        b.Clear = [method, levelStr, levelInt] {
            method->setCurrentIndex(-1);
            levelStr->setCurrentIndex(-1);
            levelInt->clear();
        };
    }
    // activated fires only when the user picks a method, so CompressionMethodChanged runs on user
    // choices and on Load's explicit call, but not on every index change.
    connect(method, &QComboBox::activated, this, [this] { CompressionMethodChanged(); });
    // This runs on every change of method, including changes made by Load and Clear. It shows the
    // level control that suits the method, hides both for "none" or no method, and refreshes the
    // dependent controls.
    connect(method, &QComboBox::currentIndexChanged, this, [this, method, levelStr, levelInt] {
        const QString m = method->currentText();
        const bool numbered = IsNumberedCompression(m);
        levelInt->setVisible(numbered);
        levelStr->setVisible(!numbered && m != QLatin1String("none") && !m.isEmpty());
        UpdateDependentControls();
    });
    // The first visibility comes from the default method, because no index change has fired yet.
    levelInt->setVisible(IsNumberedCompression(initial.Method));
    levelStr->setVisible(!IsNumberedCompression(initial.Method));
    p.Fields({{"Internal compression:", "edtCompressionInternal", "InternalCompressLevel"},
              {"Compression threads:", "edtCompressionThreads", "CompressionThreads"}});
}

void TfrmSettings::CreateSpanningPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Disk Spanning")));
    p.Group(QStringLiteral("Disk Spanning Settings"));
    p.Fields({{"Disk Spanning:", "cbSpanning", "DiskSpanning"},
              {"Disk cluster size:", "edtSpanningClusterSize", "DiskClusterSize"},
              {"Reserve bytes:", "edtSpanningReserveBytes", "ReserveBytes"},
              {"Disk slice size:", "edtSpanningSliceSize", "DiskSliceSize"},
              {"Slices per disk:", "edtSpanningSlicesPerDisk", "SlicesPerDisk"}});
    // The presets button is not bound to any directive of its own. Each menu item passes its
    // caption to ApplySpanningPreset.
    auto *presets = new QToolButton(p.GroupBox());
    presets->setObjectName(QStringLiteral("JvSpeedButton1"));
    presets->setText(QStringLiteral("Presets..."));
    presets->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(presets);
    menu->setObjectName(QStringLiteral("popupSpanningPresets"));
    for (const char *preset :
         {"DVD - 4.7 GB", "DVD - 8.5 GB (dual-layer)", "CD - 700 MB (80-minute)", "Floppy Disk - 1.44 MB"}) {
        const QString caption = QString::fromLatin1(preset);
        connect(menu->addAction(caption), &QAction::triggered, this,
                [this, caption] { ApplySpanningPreset(caption); });
    }
    presets->setMenu(menu);
    p.Row(QString(), presets);
    p.Grid()->setAlignment(presets, Qt::AlignRight);
    // The button is registered after Row so it can be found by name like the fields.
    p.Named(presets, presets->objectName());
    // Adding the button to DiskSpanning's controls lets it share that binding's enabled state, for
    // example when the directive is duplicated.
    Binding(QStringLiteral("DiskSpanning"))->Controls.append(presets);
}

void TfrmSettings::CreateInstallPagesPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Installation Pages")));
    p.Group(QStringLiteral("Installation Page Settings"), 2);
    // Nineteen fields over two columns take ten rows, with the last row half filled.
    p.Fields({{"Display language dialog:", "edtPagesLanguageDialog", "ShowLanguageDialog"},
              {"Language detection:", "edtPagesLanguageDetection", "LanguageDetectionMethod"},
              {"Disable startup prompt:", "cbPagesDisableStartupPrompt", "DisableStartupPrompt"},
              {"Disable welcome page:", "cbPagesDisableWelcomePage", "DisableWelcomePage"},
              {"Disable finished page:", "cbPagesDisableFinished", "DisableFinishedPage"},
              {"Always show components:", "cbPagesShowComponents", "AlwaysShowComponentsList"},
              {"Show component sizes:", "cbPagesShowCompSizes", "ShowComponentSizes"},
              {"Flat components list:", "cbPagesFlatCompList", "FlatComponentsList"},
              {"Use previous setup type:", "cbPagesUsePrevType", "UsePreviousSetupType"},
              {"Use previous tasks:", "cbPagesUsePrevTasks", "UsePreviousTasks"},
              {"Show tasks tree lines:", "cbPagesShowTaskTree", "ShowTasksTreeLines"},
              {"Terminal services aware:", "cbPagesTermServAware", "TerminalServicesAware"},
              {"Undisplayable languages:", "cbPagesUndisplayable", "ShowUndisplayableLanguages"},
              {"Disable ready memo:", "cbPagesDisableReadyMemo", "DisableReadyMemo"},
              {"Disable ready page:", "cbPagesDisableReadyPage", "DisableReadyPage"},
              {"Show dir on ready page:", "cbPagesShowDirOnReady", "AlwaysShowDirOnReadyPage"},
              {"Show group on ready page:", "cbPagesShowGroupOnReady", "AlwaysShowGroupOnReadyPage"},
              {"Use previous language:", "cbPagesUsePrevLanguage", "UsePreviousLanguage"},
              {"Use previous privileges:", "cbPagesUsePrevPrivileges", "UsePreviousPrivileges"}});
    p.Group(QStringLiteral("Information Pages"));
    // These three file directives each get a field with a browse button.
    p.Fields({{"License file:", "edtPagesLicenseFile", "LicenseFile"},
              {"Info before file:", "edtPagesInfoBeforeFile", "InfoBeforeFile"},
              {"Info after file:", "edtPagesInfoAfterFile", "InfoAfterFile"}});
}

void TfrmSettings::CreateLogFilePage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Log File")));
    p.Group(QStringLiteral("Project Log File"));
    // LogFile is not in the vocabulary, so Path starts the field empty. Program is set afterwards,
    // which moves the binding into the program's settings instead of [Setup].
    p.Path(QStringLiteral("Filename:"), QStringLiteral("edtLogFileName"), QStringLiteral("LogFile"), false);
    Binding(QStringLiteral("LogFile"))->Program = true;
    auto *methods = new QWidget(p.GroupBox());
    auto *row = new QHBoxLayout(methods);
    row->setContentsMargins(0, 0, 0, 0);
    auto *overwrite =
        p.Named(new QRadioButton(QStringLiteral("Overwrite"), methods), QStringLiteral("cbLogOverwrite"));
    auto *append =
        p.Named(new QRadioButton(QStringLiteral("Append"), methods), QStringLiteral("cbLogAppend"));
    row->addWidget(overwrite);
    row->addWidget(append);
    row->addStretch(1);
    overwrite->setChecked(true);
    p.Row(QStringLiteral("Log Method:"), methods);
    // One program setting is spread over two radio buttons.
    auto &b = p.Bind(QStringLiteral("LogFileOverwrite"), {overwrite, append});
    b.Program = true;
    // A true value checks Overwrite. Any other value, readable or not, checks Append, so Load
    // always succeeds.
    b.Load = [overwrite, append](const QString &AValue) {
        (BoolFromValue(AValue).value_or(false) ? overwrite : append)->setChecked(true);
        return true;
    };
    // Only the Overwrite button is read, because Append is always its opposite.
    b.Store = [overwrite] { return BoolToValue(overwrite->isChecked()); };
    // Clear does nothing: the radio pair always keeps one button checked.
    b.Clear = [] {};
}

void TfrmSettings::CreateGroupPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Program Group")));
    p.Group(QStringLiteral("Program Group Settings"));
    // Six fields in one column, each control chosen by the directive's kind.
    p.Fields({{"Disable program group page:", "cbGroupDisableGroup", "DisableProgramGroupPage"},
              {"Use previous group:", "cbGroupUsePrevious", "UsePreviousGroup"},
              {"Allow no icons:", "cbGroupAllowNoIcons", "AllowNoIcons"},
              {"Always use personal group:", "cbGroupUsePersonal", "AlwaysUsePersonalGroup"},
              {"Default group name:", "edtGroupDefaultName", "DefaultGroupName"},
              {"Append default group name:", "cbGroupAppendDefaultName", "AppendDefaultGroupName"}});
}

void TfrmSettings::CreateRequirementsPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("System Requirements")));
    p.Group(QStringLiteral("Select Windows Requirements"));
    QGridLayout *grid = p.Grid();
    // Row 0 holds the column headings, so the version fields below are placed directly in the grid
    // rather than through Row.
    grid->addWidget(new QLabel(QStringLiteral("Minimum Windows version"), p.GroupBox()), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Only below version"), p.GroupBox()), 0, 2);
    // Builds an edit with a drop-down button at a fixed grid cell. Because the cell is placed
    // directly in the grid, the builder's cell count is not moved.
    auto versionField = [&](const QString &AName, const QString &AButton, QMenu *AMenu, int ARow,
                            int AColumn) {
        auto *holder = new QWidget(p.GroupBox());
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        auto *edit = p.Named(new QLineEdit(holder), AName);
        auto *button = new QToolButton(holder);
        button->setObjectName(AButton);
        button->setArrowType(Qt::DownArrow);
        row->addWidget(edit, 1);
        row->addWidget(button);
        grid->addWidget(holder, ARow, AColumn);
        m_companions.insert(edit, button);
        p.Named(button, AButton);
        // The edit is stored on the button because both Windows fields share one menu and both NT
        // fields share another. The property tells the chosen-item handler which field the menu
        // was opened for.
        button->setProperty("versionField", QVariant::fromValue(static_cast<QObject *>(edit)));
        // The menu opens just below the button's lower left corner.
        connect(button, &QToolButton::clicked, this, [button, AMenu] {
            TfrmInnoBase::PopupMenuFor(AMenu, button, button->mapToGlobal(QPoint(0, button->height())));
        });
        return std::pair{edit, button};
    };
    grid->addWidget(new QLabel(QStringLiteral("Windows:"), p.GroupBox()), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Windows NT:"), p.GroupBox()), 2, 0);
    auto [minWin, minWinButton] = versionField(
        QStringLiteral("cbMinWindows"), QStringLiteral("JvSpeedButton2"), m_base->popupWindows(), 1, 1);
    auto [minNT, minNTButton] = versionField(
        QStringLiteral("cbMinWindowsNT"), QStringLiteral("JvSpeedButton5"), m_base->popupWindowsNT(), 2, 1);
    auto [belowWin, belowWinButton] = versionField(
        QStringLiteral("cbOnlyBelowWindows"), QStringLiteral("JvSpeedButton3"), m_base->popupWindows(), 1, 2);
    auto [belowNT, belowNTButton] =
        versionField(QStringLiteral("cbOnlyBelowWindowsNT"), QStringLiteral("JvSpeedButton4"),
                     m_base->popupWindowsNT(), 2, 2);
    // Inno Setup 6 runs on Windows NT only: the Windows boxes stay for older scripts.
    for (QLineEdit *windows : {minWin, belowWin})
        windows->setToolTip(QStringLiteral("Inno Setup 6 runs on Windows NT only: leave this empty or 0."));
    // MinVersion and OnlyBelowVersion each take one value with a Windows part and an NT part. Each
    // gets one binding over both edits and both buttons, so all four share one enabled state.
    auto bindPair = [&](const QString &ADirective, QLineEdit *AWindows, QLineEdit *ANT, QWidget *AButton1,
                        QWidget *AButton2) {
        auto &b = p.Bind(ADirective, {AWindows, ANT, AButton1, AButton2});
        // The value is split into its two parts and each part goes to its own edit. Load always
        // succeeds.
        b.Load = [AWindows, ANT](const QString &AValue) {
            const TVersionPair pair = VersionPairFromValue(AValue);
            AWindows->setText(pair.Windows);
            ANT->setText(pair.WindowsNT);
            return true;
        };
        // The two edits are joined back into one value by VersionPairToValue.
        b.Store = [AWindows, ANT] { return VersionPairToValue({AWindows->text(), ANT->text()}); };
        b.Clear = [AWindows, ANT] {
            AWindows->clear();
            ANT->clear();
        };
        // Only the Windows part is checked. An empty part or a zero version passes; anything else
        // is refused with the directive's name in the message.
        b.Validate = [AWindows, ADirective] {
            const QString windows = AWindows->text().trimmed();
            if (windows.isEmpty() || IsZeroVersion(windows))
                return QString();
            return QStringLiteral("Inno Setup 6 runs on Windows NT only and refuses a Windows version in %1: "
                                  "leave its Windows box empty or 0.")
                .arg(ADirective);
        };
        // Loading the vocabulary's default fills both edits, because the fields are created empty.
        b.Load(SetupDirective(ADirective).DefaultText());
    };
    bindPair(QStringLiteral("MinVersion"), minWin, minNT, minWinButton, minNTButton);
    bindPair(QStringLiteral("OnlyBelowVersion"), belowWin, belowNT, belowWinButton, belowNTButton);

    p.Group(QStringLiteral("Architectures Allowed"));
    // Each field's menu adds an architecture identifier to what the field holds.
    auto architectures = [&](const QString &ALabel, const QString &AName, const QString &AButton,
                             const QString &ADirective) {
        auto *holder = new QWidget(p.GroupBox());
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        auto *edit = p.Named(new QLineEdit(SetupDirective(ADirective).DefaultText(), holder), AName);
        auto *button = new QToolButton(holder);
        button->setArrowType(Qt::DownArrow);
        button->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(button);
        for (const QString &identifier : ArchitectureIdentifiers())
            connect(menu->addAction(identifier), &QAction::triggered, edit, [edit, identifier] {
                // An identifier already present is not added again, whatever its case. Starting
                // from "a", choosing "b" gives "a b", and choosing "B" after that leaves the text
                // as it is.
                const QString current = edit->text().trimmed();
                if (!current.split(u' ', Qt::SkipEmptyParts).contains(identifier, Qt::CaseInsensitive))
                    edit->setText(current.isEmpty() ? identifier : current + u' ' + identifier);
            });
        button->setMenu(menu);
        row->addWidget(edit, 1);
        row->addWidget(button);
        // The label's buddy is the edit, not the holder widget.
        p.Row(ALabel, holder, edit);
        p.Named(button, AButton);
        m_companions.insert(edit, button);
        // The field's text is the directive's value, so typed text is kept as it is.
        p.BindText(ADirective, edit);
    };
    architectures(QStringLiteral("Architectures allowed:"), QStringLiteral("Edit1"),
                  QStringLiteral("btnArchitecturesAllowed"), QStringLiteral("ArchitecturesAllowed"));
    architectures(QStringLiteral("Architectures install in 64bit mode:"), QStringLiteral("Edit2"),
                  QStringLiteral("btnArchitectures64Bit"), QStringLiteral("ArchitecturesInstallIn64BitMode"));
}

void TfrmSettings::CreateUninstallPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Uninstall")));
    p.Group(QStringLiteral("Uninstall Settings"), 2);
    // Eighteen fields over two columns take nine rows. Labels without a colon become the check
    // box's own text, while a text directive keeps its label beside the field.
    p.Fields({{"Uninstallable:", "cbUninsEnabled", "Uninstallable"},
              {"Create uninstall registry key", "cbUninsCreateRegKey", "CreateUninstallRegKey"},
              {"Log mode:", "edtUninsLogMode", "UninstallLogMode"},
              {"Uninstall files dir:", "edtUninsFilesDir", "UninstallFilesDir"},
              {"Update uninstall log AppName:", "cbUninsUpdateLogAppName", "UpdateUninstallLogAppName"},
              {"Restart computer:", "cbUninsRestart", "UninstallRestartComputer"},
              {"Display name:", "edtUninsDisplayName", "UninstallDisplayName"},
              {"Publisher:", "edtUninsPublisher", "AppPublisher"},
              {"Publisher URL:", "edtUninsPublisherURL", "AppPublisherURL"},
              {"Support URL:", "edtUninsSupportURL", "AppSupportURL"},
              {"Updates URL:", "edtUninsUpdatesURL", "AppUpdatesURL"},
              {"Version:", "edtUninsVersion", "AppVersion"},
              {"Modify path", "edtUninsModifyPath", "AppModifyPath"},
              {"Comments:", "edtUninsComments", "AppComments"},
              {"Contact:", "edtUninsContact", "AppContact"},
              {"Readme file:", "edtUninsReadme", "AppReadmeFile"},
              {"Phone:", "edtUninsPhone", "AppSupportPhone"},
              {"Uninstall logging:", "cbUninsLogging", "UninstallLogging"}});

    p.Group(QStringLiteral("Uninstall Icon"));
    auto *icon = p.Named(new QComboBox(p.GroupBox()), QStringLiteral("edtUninsIcon"));
    // Every [Files] entry is offered: a model keeps a long list cheap.
    icon->setModel(new QStringListModel(icon));
    icon->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    icon->setMinimumContentsLength(20);
    p.Row(QStringLiteral("Icon:"), icon);
    // The index list shows icons at 32 by 32 pixels. Its items are not set here, and Clear empties
    // it.
    auto *index = p.Named(new QComboBox(p.GroupBox()), QStringLiteral("edtUninsIconIndex"));
    index->setIconSize(QSize(32, 32));
    p.Row(QStringLiteral("Display icon index:"), index);
    // Every change of the chosen file goes to UninstallIconChanged.
    connect(icon, &QComboBox::currentIndexChanged, this, &TfrmSettings::UninstallIconChanged);
    auto &b = p.Bind(QStringLiteral("UninstallDisplayIcon"), {icon, index});
    // The value is split into a file and an index. If the file is not found and the index is above
    // 0, the whole value is tried as one file name, in case the comma was part of the file name.
    b.Load = [this, icon](const QString &AValue) {
        const TDisplayIcon value = DisplayIconFromValue(AValue);
        int found = icon->findText(value.File, Qt::MatchFixedString);
        if (found < 0 && value.Index > 0)
            found = icon->findText(AValue, Qt::MatchFixedString);
        icon->setCurrentIndex(found);
        // The index is kept aside only when the chosen item really is the file part. It is applied
        // later, not set in the index list here.
        if (found >= 0 && icon->currentText().compare(value.File, Qt::CaseInsensitive) == 0)
            m_pendingIconIndex = value.Index;
        // An unknown file is refused. So is an index above MaxKeptIconIndex, and in that case the
        // directive keeps its line as written.
        return found >= 0 && value.Index <= MaxKeptIconIndex;
    };
    // With no file chosen the value is empty. Otherwise an index list with no selection (index -1)
    // is written as index 0.
    b.Store = [icon, index] {
        if (icon->currentIndex() < 0)
            return QString();
        return DisplayIconToValue({icon->currentText(), std::max(0, index->currentIndex())});
    };
    b.Clear = [icon, index] {
        icon->setCurrentIndex(-1);
        index->clear();
    };
}

void TfrmSettings::CreateUserInfoPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("User Information")));
    p.Group(QStringLiteral("User Information Settings"));
    // Five fields in one column, each control chosen by the directive's kind.
    p.Fields({{"User info page:", "cbUserInfoPage", "UserInfoPage"},
              {"Use previous user info:", "cbUserUsePrevInfo", "UsePreviousUserInfo"},
              {"Default user info name:", "edtUserDefaultName", "DefaultUserInfoName"},
              {"Default user info organisation:", "edtUserDefaultOrg", "DefaultUserInfoOrg"},
              {"Default user info serial:", "edtUserDefaultSerial", "DefaultUserInfoSerial"}});
}

void TfrmSettings::CreateVersionPage()
{
    TSettingsPageBuilder p(*this, CreatePage(QStringLiteral("Version Information")));
    p.Group(QStringLiteral("Version Information Settings"));
    // Nine fields in one column. Each is a text field unless the vocabulary gives the directive
    // another kind.
    p.Fields({{"Version:", "edtVersionVersion", "VersionInfoVersion"},
              {"Company:", "edtVersionCompany", "VersionInfoCompany"},
              {"Description:", "edtVersionDescription", "VersionInfoDescription"},
              {"Text version:", "edtVersionTextVersion", "VersionInfoTextVersion"},
              {"Copyright:", "edtVersionCopyright", "VersionInfoCopyright"},
              {"Product name:", "edtVersionProduct", "VersionInfoProductName"},
              {"Product version:", "edtVersionProductVersion", "VersionInfoProductVersion"},
              {"Product text version:", "edtVersionProductTextVersion", "VersionInfoProductTextVersion"},
              {"Original file name:", "edtVersionOriginalFileName", "VersionInfoOriginalFileName"}});
}

// The call order decides the order of the pages in the stack and of the lists in m_pageControls.
void TfrmSettings::CreateControls()
{
    CreateAppearancePage();
    CreateDetailsPage();
    CreateDirectoryPage();
    CreateCompilerPage();
    CreateCompressionPage();
    CreateSpanningPage();
    CreateInstallPagesPage();
    CreateLogFilePage();
    CreateGroupPage();
    CreateRequirementsPage();
    CreateUninstallPage();
    CreateUserInfoPage();
    CreateVersionPage();
}

} // namespace varnook
