#pragma once
// One entry of a parameterised section: the named parameters parsed from its line, in order.
// A parameter value is held exactly as written (quotes included). The entry tells its owner when
// a parameter changed so that the owner rewrites the entry's line.

#include <QString>
#include <QStringView>

#include <QVarLengthArray>

#include <functional>

namespace varnook {

// Index into ParamNames; the properties of the entry classes read their parameter through it.
enum TParamIndex : int {
    piSource = 1, piDestDir, piFlags, piMinVersion, piOnlyBelowVersion, piBeforeInstall, piAfterInstall,
    piCheck, piComponents, piTasks, piLanguages, piName, piMessagesFile, piLicenseFile, piInfoBeforeFile,
    piInfoAfterFile, piDescription, piExtraDiskSpaceRequired, piTypes, piGroupDescription, piParameters,
    piWorkingDir, piIconFilename, piIconIndex, piComment, piHotKey, piFilename, piSection, piKey, piString,
    piAttribs, piRoot, piSubKey, piValueType, piValueName, piValueData, piPermissions, piType, piStatusMsg,
    piRunOnceId, piVerb, piEncryption, piDestName
};
constexpr int kParamNameCount = 43;

// The parameter name at index 1 to 43; empty for any other index.
QStringView ParamNames(int index);

class TInnoSectionListItem
{
public:
    using ChangeHandler = std::function<void(TInnoSectionListItem *)>;

    TInnoSectionListItem() = default;
    virtual ~TInnoSectionListItem() = default;
    TInnoSectionListItem(const TInnoSectionListItem &) = delete;
    TInnoSectionListItem &operator=(const TInnoSectionListItem &) = delete;

    virtual QString GetSectionHeader() const = 0;
    // The entry line: "Name: value; " for every parameter in order.
    virtual QString AsText() const;
    // Replaces all parameters by those parsed from text; notifies nobody.
    virtual void SetAsText(const QString &text);

    // The written value of the first parameter named AName (ASCII case ignored), quotes included.
    QString ParamText(QStringView AName) const;
    // Stores a plain value, quoting it for the line; notifies when the written value changed.
    void SetParam(QStringView AName, const QString &AValue);
    QString GetIndexedParam(int AIndex) const;
    void SetIndexedParam(int AIndex, const QString &AValue);

    int ParamCount() const { return int(m_params.size()); }
    QString ParamNameAt(int i) const;
    QString ParamValueAt(int i) const;

    void BeginUpdate() { m_updating = true; }
    void EndUpdate();
    void DoChange();

    const ChangeHandler &OnChange() const { return m_onChange; }
    void SetOnChange(ChangeHandler handler) { m_onChange = std::move(handler); }
    bool Selected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    int Line() const { return m_line; }
    void SetLine(int line) { m_line = line; }

protected:
    // Stores a written value as a name/value assignment: an empty value removes the parameter,
    // a known name keeps its place (spelled as given), a new one is appended.
    void AssignParam(QStringView AName, QStringView AWrittenValue);
    QStringView ParamView(QStringView AName) const;

private:
    // Parameters point into m_text, which shares its characters with the script line it was
    // parsed from, so a parsed entry costs little more than its line.
    struct Span
    {
        int NameStart, NameLength, ValueStart, ValueLength;
    };
    QStringView NameOf(const Span &s) const { return QStringView(m_text).mid(s.NameStart, s.NameLength); }
    QStringView ValueOf(const Span &s) const { return QStringView(m_text).mid(s.ValueStart, s.ValueLength); }
    int IndexOfName(QStringView name) const;

    QString m_text;
    QVarLengthArray<Span, 4> m_params; // most entries have at most four parameters
    ChangeHandler m_onChange;
    bool m_updating = false;
    bool m_selected = false;
    int m_line = -1;
};

// Declares a named property read and written through its parameter index.
#define VARNOOK_PARAM_PROPERTY(Name, Index)                                                                  \
    QString Name() const { return GetIndexedParam(Index); }                                                  \
    void Set##Name(const QString &value) { SetIndexedParam(Index, value); }

} // namespace varnook
