#pragma once
// What the preprocessor makes of a script, as far as it can be told without running it: the
// names #define gives values to, which arms of #if blocks it keeps, and what it puts in place of
// "{#Name}". A condition or value the checker cannot work out is "unknown", and the lines it
// decides are then judged mildly (warnings at most), never dropped.
//
// The state at a line is immutable and shared between lines, so that a line that leaves it alone
// costs nothing and two states can be compared quickly (by identity first).

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <variant>

namespace varnook {

// A value of the preprocessor's language: a number or a text.
using TPpValue = std::variant<qint64, QString>;

// Whether the preprocessor keeps a line.
enum class TPpRegion : quint8
{
    Kept,
    Dropped,
    Unknown, // it depends on a condition the checker cannot work out
};

struct TPpDefine
{
    enum class TKind : quint8
    {
        Value,     // a number or text
        Empty,     // "#define X" with no value
        Unknown,   // defined (or not) by what the checker cannot work out
        Macro,     // takes arguments, or a value the checker cannot compute
        Undefined, // "#undef X"
    };
    TKind Kind = TKind::Unknown;
    TPpValue Value;

    friend bool operator==(const TPpDefine &, const TPpDefine &) = default;
};

// One #define (or #undef) on top of the ones before it.
struct TPpDefineFrame
{
    QString Name; // lower case: the preprocessor ignores the case of names
    TPpDefine Define;
    std::shared_ptr<const TPpDefineFrame> Parent;
    int Count = 1; // frames in the chain, this one included
    // Every so many frames, all names of the chain at once, so a look-up walks few frames.
    std::shared_ptr<const QHash<QString, const TPpDefineFrame *>> Index;
};
using TPpDefines = std::shared_ptr<const TPpDefineFrame>;

// One open #if block.
struct TPpConditionFrame
{
    TPpRegion Outer = TPpRegion::Kept; // of the lines around the block
    TPpRegion Arm = TPpRegion::Kept;   // of the lines of the arm being read
    // Whether an arm before (or this one) was taken: Kept yes, Dropped no, Unknown maybe.
    TPpRegion Taken = TPpRegion::Dropped;
    std::shared_ptr<const TPpConditionFrame> Parent;
};
using TPpConditions = std::shared_ptr<const TPpConditionFrame>;

struct TPpState
{
    TPpDefines Defines;
    TPpConditions Conditions;
    // The compiler's version as the preprocessor's VER has it (0x06040100 for 6.4.1).
    qint64 Version = 0x06040100;

    TPpRegion Region() const;
    // The definition of AName (any case) in effect; nullopt when none was seen.
    std::optional<TPpDefine> Lookup(QStringView AName) const;

    friend bool operator==(const TPpState &A, const TPpState &B);
};

// After an include the checker cannot read: any name may have been defined or changed there.
void ForgetPpDefines(TPpState &AState);

// Whether ALine (trimmed) is a preprocessor comment: "//" at its start.
bool IsPpCommentLine(QStringView ATrimmed);

// Applies the preprocessor line ATrimmed ("#..." trimmed) to AState: #if and its arms, #define,
// #undef. Lines that change nothing leave AState as it is.
void ApplyPpLine(QStringView ATrimmed, TPpState &AState);

// The value of an expression of the preprocessor's language; nullopt when it cannot be told.
std::optional<TPpValue> EvaluatePp(QStringView AExpression, const TPpState &AState);

// A line with what the preprocessor puts in place of each "{#...}": the value of a known name, or
// PpUnknownMark for what cannot be told (an expression, an inline #if block). Where each part of
// the result came from is kept, so a column of the result leads back to the line as written.
inline constexpr QChar PpUnknownMark = QChar(0xE000);

struct TPpExpansion
{
    QString Text;
    bool Changed = false;
    // Pieces of Text that replaced a "{#...}": [TextStart, TextEnd) came from [LineStart, LineEnd).
    struct TPiece
    {
        int TextStart, TextEnd, LineStart, LineEnd;
    };
    QList<TPiece> Pieces;

    // The column of the written line that column AColumn of Text stands for; AEnd: an exclusive
    // end, so a piece that was replaced is covered to its end.
    int LineColumn(int AColumn, bool AEnd) const;
};

TPpExpansion ExpandPpInline(QStringView ALine, const TPpState &AState);

// Whether AText holds a part the preprocessor decides and the checker cannot tell.
inline bool HasUnknownPpPart(QStringView AText)
{
    return AText.contains(PpUnknownMark);
}

} // namespace varnook
