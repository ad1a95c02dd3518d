/*
 * Tracks the Inno Setup preprocessor's state from line to line (its defines and its #if nesting),
 * so the checker can tell whether a line is kept, dropped or unknown, and evaluates its
 * expressions where it can. ApplyPpLine reads one directive line and pushes new frames onto two
 * parent-linked lists in TPpState. Frames are never changed once pushed, so states of successive
 * lines can share their older frames and are compared by walking both lists until they meet.
 * Lookup walks the define frames newest first, helped by a name index built every IndexEvery
 * frames. EvaluatePp parses expressions whose values are numbers, texts or unknown. ExpandPpInline
 * replaces each "{#...}" in a line and records pieces, so LineColumn can map columns back to the
 * line.
 */
#include "check/Preprocessor.h"

#include "script/TextUtils.h"
#include "script/vocabulary/WordMatch.h"

namespace varnook {

namespace {

using TKind = TPpDefine::TKind;

// A look-up walks at most this many frames before it finds an index of all names.
constexpr int IndexEvery = 32;
// Keeps a hostile expression from recursing without end.
constexpr int MaxNesting = 200;

// Walks both define chains in step until they reach the same frame, which is then a shared tail
// and needs no check; two null chains are equal, and one running out first is a difference.
bool SameDefines(const TPpDefineFrame *A, const TPpDefineFrame *B)
{
    while (A != B) {
        if (!A || !B || A->Name != B->Name || !(A->Define == B->Define))
            return false;
        A = A->Parent.get();
        B = B->Parent.get();
    }
    return true;
}

// Same walk as SameDefines, over the #if frames, comparing the three regions of each frame.
bool SameConditions(const TPpConditionFrame *A, const TPpConditionFrame *B)
{
    while (A != B) {
        if (!A || !B || A->Outer != B->Outer || A->Arm != B->Arm || A->Taken != B->Taken)
            return false;
        A = A->Parent.get();
        B = B->Parent.get();
    }
    return true;
}

// Dropped wins over everything, then Unknown: a kept arm inside a dropped block is dropped, and a
// kept arm inside an unknown block is unknown.
TPpRegion Combine(TPpRegion AOuter, TPpRegion AArm)
{
    if (AOuter == TPpRegion::Dropped || AArm == TPpRegion::Dropped)
        return TPpRegion::Dropped;
    if (AOuter == TPpRegion::Unknown || AArm == TPpRegion::Unknown)
        return TPpRegion::Unknown;
    return TPpRegion::Kept;
}

bool IsIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool IsIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Count is the frame's depth in the chain, so every IndexEvery-th push builds an index and a
// lookup walks fewer than IndexEvery frames before it reaches one.
void Push(TPpState &AState, const QString &AName, const TPpDefine &ADefine)
{
    auto frame = std::make_shared<TPpDefineFrame>();
    frame->Name = AName;
    frame->Define = ADefine;
    frame->Parent = AState.Defines;
    frame->Count = AState.Defines ? AState.Defines->Count + 1 : 1;
    // The new index copies the nearest older index and adds the frames above it oldest first, so
    // the newest frame for a repeated name wins in the hash.
    if (frame->Count % IndexEvery == 0) {
        // All names at once: the nearest index below, and the frames above it, newest last.
        QList<const TPpDefineFrame *> above{frame.get()};
        const TPpDefineFrame *f = frame->Parent.get();
        while (f && !f->Index) {
            above.append(f);
            f = f->Parent.get();
        }
        auto index = std::make_shared<QHash<QString, const TPpDefineFrame *>>(
            f ? *f->Index : QHash<QString, const TPpDefineFrame *>());
        for (qsizetype i = above.size() - 1; i >= 0; --i) {
            // After an include the checker could not read, any older name may have changed.
            if (above[i]->Name.isEmpty())
                index->clear();
            index->insert(above[i]->Name, above[i]);
        }
        frame->Index = std::move(index);
    }
    AState.Defines = std::move(frame);
}

// ---- expressions ----------------------------------------------------------------------------

// Recursive descent over the preprocessor's C-like expressions. Every value may be unknown
// (nullopt); an operator on an unknown value is unknown, except where the known side decides
// (false && x, true || x).
class TPpParser
{
public:
    // Holds a view of the text and a reference to the state, so neither may be freed while the
    // parser runs.
    TPpParser(QStringView AText, const TPpState &AState) : m_text(AText), m_state(AState) {}

    // Fails when any rule set m_failed or when text is left over, so "1 2" is rejected rather than
    // read as 1; an unknown value alone is not a failure.
    std::optional<TPpValue> Run()
    {
        std::optional<TPpValue> value = Ternary();
        Skip();
        if (m_failed || m_pos != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    using V = std::optional<TPpValue>;
    QStringView m_text;
    const TPpState &m_state;
    // m_depth counts open Ternary and Unary calls; past MaxNesting the parse fails instead of
    // overflowing the stack.
    qsizetype m_pos = 0;
    int m_depth = 0;
    bool m_failed = false;

    void Skip()
    {
        while (m_pos < m_text.size() && m_text[m_pos].unicode() <= u' ')
            ++m_pos;
    }

    bool Peek(QStringView AOp)
    {
        Skip();
        return m_text.sliced(m_pos).startsWith(AOp);
    }

    bool Take(QStringView AOp)
    {
        if (!Peek(AOp))
            return false;
        m_pos += AOp.size();
        return true;
    }

    // Only a number has a truth value; a text or an unknown gives nullopt.
    static std::optional<bool> Truth(const V &AValue)
    {
        if (!AValue)
            return std::nullopt;
        if (const qint64 *n = std::get_if<qint64>(&*AValue))
            return *n != 0;
        return std::nullopt; // a text as a condition is not for a guess
    }

    static std::optional<qint64> Number(const V &AValue)
    {
        if (!AValue)
            return std::nullopt;
        if (const qint64 *n = std::get_if<qint64>(&*AValue))
            return *n;
        return std::nullopt;
    }

    V Fail()
    {
        m_failed = true;
        return std::nullopt;
    }

    // Both arms are always parsed so the position moves past them, then the condition picks one;
    // an unknown condition makes the whole result unknown even when both arms agree.
    V Ternary()
    {
        if (++m_depth > MaxNesting)
            return Fail();
        V condition = Or();
        if (Take(u"?")) {
            V yes = Ternary();
            if (!Take(u":"))
                return Fail();
            V no = Ternary();
            const std::optional<bool> truth = Truth(condition);
            condition = !truth ? std::nullopt : *truth ? yes : no;
        }
        --m_depth;
        return condition;
    }

    // A known true on either side decides, even if the other side is unknown: "x || 1" is 1; "0 ||
    // x" stays unknown.
    V Or()
    {
        V left = And();
        while (Take(u"||")) {
            const V right = And();
            const std::optional<bool> a = Truth(left), b = Truth(right);
            if ((a && *a) || (b && *b))
                left = qint64(1);
            else if (a && b)
                left = qint64(0);
            else
                left = std::nullopt;
        }
        return left;
    }

    // Mirror of Or: a known false on either side gives 0, so "0 && x" is 0 whatever x is.
    V And()
    {
        V left = BitOr();
        while (Take(u"&&")) {
            const V right = BitOr();
            const std::optional<bool> a = Truth(left), b = Truth(right);
            if ((a && !*a) || (b && !*b))
                left = qint64(0);
            else if (a && b)
                left = qint64(1);
            else
                left = std::nullopt;
        }
        return left;
    }

    // One precedence level: operators are tried in list order and each right operand comes from
    // the next tighter level, giving left association, so "8 - 2 - 1" is (8-2)-1 = 5.
    template <typename TNext, typename TOp>
    V Binary(TNext ANext, std::initializer_list<const char16_t *> AOps, TOp AApply)
    {
        V left = (this->*ANext)();
        for (;;) {
            const char16_t *found = nullptr;
            for (const char16_t *op : AOps) {
                const QStringView view(op);
                // "|" is no "||", "&" no "&&", "<" no "<<" or "<=".
                if (Peek(view)) {
                    const QStringView rest = m_text.sliced(m_pos + view.size());
                    // A one-character operator is refused when the next character would make a
                    // longer one: "&" before "&&", "|" before "||", "<" before "<=". The refused
                    // text is left for another level, or makes Run fail.
                    const bool longer = view.size() == 1 && !rest.isEmpty() &&
                                        ((rest[0] == view[0] && view[0] != u'=') ||
                                         (rest[0] == u'=' && (view[0] == u'<' || view[0] == u'>' ||
                                                              view[0] == u'!' || view[0] == u'=')));
                    if (!longer) {
                        found = op;
                        break;
                    }
                }
            }
            if (!found)
                return left;
            m_pos += QStringView(found).size();
            const V right = (this->*ANext)();
            left = AApply(QStringView(found), left, right);
        }
    }

    // Only "+" joins two texts; any other mix of text and number is unknown. Sums, differences and
    // products are done on unsigned values, so overflow wraps: 0x7FFFFFFFFFFFFFFF + 1 gives the
    // smallest qint64.
    static V Arith(QStringView AOp, const V &A, const V &B)
    {
        if (AOp == u"+" && A && B && std::holds_alternative<QString>(*A) &&
            std::holds_alternative<QString>(*B))
            return TPpValue(std::get<QString>(*A) + std::get<QString>(*B));
        const std::optional<qint64> a = Number(A), b = Number(B);
        if (!a || !b)
            return std::nullopt;
        const quint64 ua = quint64(*a), ub = quint64(*b);
        if (AOp == u"+")
            return qint64(ua + ub);
        if (AOp == u"-")
            return qint64(ua - ub);
        if (AOp == u"*")
            return qint64(ua * ub);
        if (AOp == u"/" || AOp == u"%") {
            // Division by zero and min / -1 have no result that fits, so both are unknown rather
            // than a crash.
            if (*b == 0 || (*a == std::numeric_limits<qint64>::min() && *b == -1))
                return std::nullopt;
            return AOp == u"/" ? *a / *b : *a % *b;
        }
        if (AOp == u"&")
            return qint64(ua & ub);
        if (AOp == u"|")
            return qint64(ua | ub);
        if (AOp == u"^")
            return qint64(ua ^ ub);
        if (AOp == u"<<" || AOp == u">>") {
            // A shift by a negative count or by 64 or more is unknown, as C++ leaves those shifts
            // undefined.
            if (*b < 0 || *b > 63)
                return std::nullopt;
            return AOp == u"<<" ? qint64(ua << *b) : qint64(ua >> *b);
        }
        return std::nullopt;
    }

    // Numbers are ordered as usual. Texts answer only "==" and "!=", and texts that differ only in
    // case are unknown: "abc" == "ABC" gives nullopt, "abc" == "abd" gives 0. A number against a
    // text is unknown.
    static V Compare(QStringView AOp, const V &A, const V &B)
    {
        if (!A || !B)
            return std::nullopt;
        int order = 0;
        if (std::holds_alternative<qint64>(*A) && std::holds_alternative<qint64>(*B)) {
            const qint64 a = std::get<qint64>(*A), b = std::get<qint64>(*B);
            order = a < b ? -1 : a > b ? 1 : 0;
        } else if (std::holds_alternative<QString>(*A) && std::holds_alternative<QString>(*B)) {
            const QString &a = std::get<QString>(*A), &b = std::get<QString>(*B);
            // Whether the preprocessor minds the case of texts is not for a guess.
            if (a != b && a.compare(b, Qt::CaseInsensitive) == 0)
                return std::nullopt;
            if (AOp != u"==" && AOp != u"!=")
                return std::nullopt;
            order = a == b ? 0 : 1;
        } else {
            return std::nullopt;
        }
        bool result = false;
        if (AOp == u"==")
            result = order == 0;
        else if (AOp == u"!=")
            result = order != 0;
        else if (AOp == u"<")
            result = order < 0;
        else if (AOp == u">")
            result = order > 0;
        else if (AOp == u"<=")
            result = order <= 0;
        else if (AOp == u">=")
            result = order >= 0;
        return qint64(result ? 1 : 0);
    }

    // The ladder from loosest to tightest: |, ^, &, equality, relation, shift, additive,
    // multiplicative, then Unary.
    V BitOr() { return Binary(&TPpParser::BitXor, {u"|"}, Arith); }
    V BitXor() { return Binary(&TPpParser::BitAnd, {u"^"}, Arith); }
    V BitAnd() { return Binary(&TPpParser::Equality, {u"&"}, Arith); }
    V Equality() { return Binary(&TPpParser::Relation, {u"==", u"!="}, Compare); }
    V Relation() { return Binary(&TPpParser::Shift, {u"<=", u">=", u"<", u">"}, Compare); }
    V Shift() { return Binary(&TPpParser::Additive, {u"<<", u">>"}, Arith); }
    V Additive() { return Binary(&TPpParser::Multiplicative, {u"+", u"-"}, Arith); }
    V Multiplicative() { return Binary(&TPpParser::Unary, {u"*", u"/", u"%"}, Arith); }

    V Unary()
    {
        if (++m_depth > MaxNesting)
            return Fail();
        V result;
        if (Take(u"!")) {
            const std::optional<bool> truth = Truth(Unary());
            result = truth ? V(qint64(*truth ? 0 : 1)) : std::nullopt;
        } else if (Take(u"-")) {
            const std::optional<qint64> n = Number(Unary());
            // Negation goes through unsigned arithmetic so that negating the smallest qint64 wraps
            // instead of overflowing.
            result = n ? V(qint64(0 - quint64(*n))) : std::nullopt;
        } else if (Take(u"~")) {
            const std::optional<qint64> n = Number(Unary());
            result = n ? V(qint64(~quint64(*n))) : std::nullopt;
        } else if (Take(u"+")) {
            // Unary plus passes numbers only, so +"text" is unknown.
            result = Number(Unary());
        } else {
            result = Primary();
        }
        --m_depth;
        return result;
    }

    // Takes the whole run of letters and digits, so "12abc" fails rather than stopping at 12.
    V NumberLiteral()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos].isLetterOrNumber())
            ++m_pos;
        QStringView digits = m_text.sliced(start, m_pos - start);
        // Suffixes of the C language: 0x7FFFFFFFL, 0x80000000UL.
        while (!digits.isEmpty() && (digits.back() == u'L' || digits.back() == u'l' ||
                                     digits.back() == u'U' || digits.back() == u'u'))
            digits.chop(1);
        bool ok = false;
        qint64 n = 0;
        // A hex literal is read as unsigned and then cast, so 0xFFFFFFFFFFFFFFFF becomes -1; a
        // decimal literal beyond qint64 fails to parse.
        if (digits.startsWith(u"0x") || digits.startsWith(u"0X"))
            n = qint64(digits.sliced(2).toULongLong(&ok, 16));
        else
            n = digits.toLongLong(&ok, 10);
        if (!ok)
            return Fail();
        return n;
    }

    // Either quote may open a text, and a doubled quote stands for one: 'it''s' gives it's. A text
    // that never closes fails.
    V StringLiteral()
    {
        const QChar quote = m_text[m_pos++];
        QString text;
        bool backslash = false;
        for (;;) {
            if (m_pos >= m_text.size())
                return Fail();
            const QChar c = m_text[m_pos++];
            if (c == quote) {
                if (m_pos < m_text.size() && m_text[m_pos] == quote) {
                    text += c;
                    ++m_pos;
                    continue;
                }
                break;
            }
            backslash = backslash || c == u'\\';
            text += c;
        }
        // Whether a backslash starts an escape depends on the preprocessor's options.
        if (backslash)
            return std::nullopt;
        return TPpValue(text);
    }

    QStringView Identifier()
    {
        Skip();
        const qsizetype start = m_pos;
        if (m_pos >= m_text.size() || !IsIdentStart(m_text[m_pos]))
            return {};
        while (m_pos < m_text.size() && IsIdentChar(m_text[m_pos]))
            ++m_pos;
        return m_text.sliced(start, m_pos - start);
    }

    // The arguments of a call, each evaluated; fails on a malformed list.
    bool Arguments(QList<V> &AValues)
    {
        // False when no "(" follows; "()" gives an empty list. Each argument is a full expression,
        // and an unknown argument is kept as nullopt.
        if (!Take(u"("))
            return false;
        if (Take(u")"))
            return true;
        do
            AValues.append(Ternary());
        while (!m_failed && Take(u","));
        return !m_failed && Take(u")");
    }

    // Parentheses are optional, as in "defined X". A name never defined is 0, a name removed by
    // #undef is 0, one pushed in an unknown region is unknown, and any other kind is 1.
    V Defined()
    {
        const bool parenthesised = Take(u"(");
        const QStringView name = Identifier();
        if (name.isEmpty() || (parenthesised && !Take(u")")))
            return Fail();
        const std::optional<TPpDefine> define = m_state.Lookup(name);
        if (!define)
            return qint64(0);
        if (define->Kind == TKind::Unknown)
            return std::nullopt;
        return qint64(define->Kind == TKind::Undefined ? 0 : 1);
    }

    V Primary()
    {
        Skip();
        if (m_pos >= m_text.size())
            return Fail();
        const QChar c = m_text[m_pos];
        if (c == u'(') {
            ++m_pos;
            V value = Ternary();
            if (!Take(u")"))
                return Fail();
            return value;
        }
        if (c.isDigit())
            return NumberLiteral();
        if (c == u'"' || c == u'\'')
            return StringLiteral();
        const QStringView name = Identifier();
        if (name.isEmpty())
            return Fail();
        // "defined" is tested before the call check, so "defined(X)" never reaches the function
        // branch.
        if (vocabulary::SameWord("defined", name))
            return Defined();
        // Arguments are parsed even for functions the checker does not run, so the text after the
        // call can still be checked.
        if (Peek(u"(")) {
            QList<V> args;
            if (!Arguments(args))
                return Fail();
            // EncodeVer packs two to four numbers a byte each, high byte first: EncodeVer(6, 4, 1)
            // gives 6<<24 | 4<<16 | 1<<8 = 100925696. Any unknown argument makes it unknown.
            if (vocabulary::SameWord("EncodeVer", name) && args.size() >= 2 && args.size() <= 4) {
                qint64 parts[4] = {0, 0, 0, 0};
                for (qsizetype i = 0; i < args.size(); ++i) {
                    const std::optional<qint64> n = Number(args[i]);
                    if (!n)
                        return std::nullopt;
                    parts[i] = *n & 0xFF;
                }
                return (parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3];
            }
            return std::nullopt; // a function the checker does not run
        }
        const std::optional<TPpDefine> define = m_state.Lookup(name);
        // Only a define with a computed value yields one; an undefined name, a macro or an empty
        // define is unknown, not a failure.
        if (!define || define->Kind != TKind::Value)
            return std::nullopt;
        return define->Value;
    }
};

// ---- lines ----------------------------------------------------------------------------------

QStringView DirectiveWord(QStringView ATrimmed, QStringView &ARest)
{
    // Skips the leading "#" and blanks, takes the letters as the word and leaves the trimmed
    // remainder: "#  ifdef FOO" gives "ifdef" and "FOO".
    QStringView rest = TrimLeftView(ATrimmed.sliced(1));
    qsizetype end = 0;
    while (end < rest.size() && rest[end].isLetter())
        ++end;
    ARest = TrimView(rest.sliced(end));
    return rest.first(end);
}

std::optional<bool> Condition(QStringView AWord, QStringView AArgument, const TPpState &AState)
{
    const bool ifdef = vocabulary::SameWord("ifdef", AWord), ifndef = vocabulary::SameWord("ifndef", AWord);
    if (ifdef || ifndef) {
        // The argument goes through the evaluator as "defined(...)", so a malformed name fails
        // there and the condition is unknown; ifndef inverts the answer by comparing it with
        // ifdef.
        const std::optional<TPpValue> value =
            EvaluatePp(QStringLiteral("defined(%1)").arg(AArgument), AState);
        if (!value || !std::holds_alternative<qint64>(*value))
            return std::nullopt;
        return (std::get<qint64>(*value) != 0) == ifdef;
    }
    if (vocabulary::SameWord("if", AWord) || vocabulary::SameWord("elif", AWord)) {
        const std::optional<TPpValue> value = EvaluatePp(AArgument, AState);
        // Only a number decides the branch; a text condition is unknown, like an unknown name.
        if (!value || !std::holds_alternative<qint64>(*value))
            return std::nullopt;
        return std::get<qint64>(*value) != 0;
    }
    return std::nullopt; // #ifexist: the disk of the machine that compiles
}

TPpRegion Decide(std::optional<bool> ACondition)
{
    return !ACondition ? TPpRegion::Unknown : *ACondition ? TPpRegion::Kept : TPpRegion::Dropped;
}

void Define(QStringView ARest, TPpState &AState, TPpRegion ARegion)
{
    // Scope words are skipped only when a space follows them, so a define named "public" with
    // nothing after it is still that name.
    QStringView rest = ARest;
    QStringView name;
    for (;;) {
        qsizetype end = 0;
        while (end < rest.size() && IsIdentChar(rest[end]))
            ++end;
        name = rest.first(end);
        rest = rest.sliced(end);
        // "#define private X": the scope words come before the name.
        if (!(vocabulary::SameWord("private", name) || vocabulary::SameWord("public", name) ||
              vocabulary::SameWord("protected", name)) ||
            !rest.startsWith(u' '))
            break;
        rest = TrimLeftView(rest);
    }
    if (name.isEmpty() || !IsIdentStart(name[0]))
        return;
    TPpDefine define;
    // A define in a region that may be dropped may or may not happen, so it is recorded as unknown
    // whatever its value.
    if (ARegion == TPpRegion::Unknown) {
        define.Kind = TKind::Unknown;
    } else if (rest.startsWith(u'(') || rest.startsWith(u'[')) {
        define.Kind = TKind::Macro;
    } else {
        QStringView value = TrimView(rest);
        // An optional "=" before the value is dropped, but "==" is left as part of the expression.
        if (value.startsWith(u'=') && !value.startsWith(u"=="))
            value = TrimView(value.sliced(1));
        if (value.isEmpty()) {
            define.Kind = TKind::Empty;
        } else if (const std::optional<TPpValue> computed = EvaluatePp(value, AState)) {
            define.Kind = TKind::Value;
            define.Value = *computed;
        } else {
            define.Kind = TKind::Macro;
        }
    }
    // Names are stored in lower case, matching the lower-cased key Lookup searches with.
    Push(AState, AsciiLowerCase(name), define);
}

} // namespace

// Outside any #if block every line is kept.
TPpRegion TPpState::Region() const
{
    return Conditions ? Combine(Conditions->Outer, Conditions->Arm) : TPpRegion::Kept;
}

std::optional<TPpDefine> TPpState::Lookup(QStringView AName) const
{
    const QString name = AsciiLowerCase(AName);
    // Walks newest first, so a later #define or #undef hides an older one of the same name.
    for (const TPpDefineFrame *f = Defines.get(); f; f = f->Parent.get()) {
        if (f->Index) {
            const auto found = f->Index->constFind(name);
            if (found != f->Index->cend())
                return (*found)->Define;
            // An include the checker could not read may define anything.
            if (f->Index->contains(QString()))
                return TPpDefine{};
            // An index holds every name below it, so a miss there ends the walk and only the
            // built-in names remain.
            break;
        }
        if (f->Name == name)
            return f->Define;
        // A forget frame found before the name answers with a default TPpDefine, so built-in names
        // are not reached either.
        if (f->Name.isEmpty())
            return TPpDefine{};
    }
    // What the preprocessor defines itself.
    if (name == u"ver")
        return TPpDefine{TKind::Value, Version};
    if (name == u"ispp_invoked" || name == u"unicode")
        return TPpDefine{TKind::Empty, qint64(0)};
    if (name == u"true" || name == u"yes")
        return TPpDefine{TKind::Value, qint64(1)};
    if (name == u"false" || name == u"no")
        return TPpDefine{TKind::Value, qint64(0)};
    return std::nullopt;
}

// Version is compared first, as it is the cheapest check.
bool operator==(const TPpState &A, const TPpState &B)
{
    return A.Version == B.Version && SameDefines(A.Defines.get(), B.Defines.get()) &&
           SameConditions(A.Conditions.get(), B.Conditions.get());
}

void ForgetPpDefines(TPpState &AState)
{
    // An empty name marks the point after which any older name may have changed; see Lookup and
    // Push.
    Push(AState, QString(), TPpDefine{});
}

bool IsPpCommentLine(QStringView ATrimmed)
{
    return ATrimmed.startsWith(u"//");
}

void ApplyPpLine(QStringView ATrimmed, TPpState &AState)
{
    QStringView rest;
    const QStringView word = DirectiveWord(ATrimmed, rest);
    const TPpRegion region = AState.Region();
    // Every new frame records as Outer the region around the block, taken before this line changes
    // anything.
    const auto open = [&](TPpRegion AArm, TPpRegion ATaken) {
        auto frame = std::make_shared<TPpConditionFrame>();
        frame->Outer = region;
        frame->Arm = AArm;
        frame->Taken = ATaken;
        frame->Parent = AState.Conditions;
        AState.Conditions = std::move(frame);
    };
    for (const char *opening : {"if", "ifdef", "ifndef", "ifexist", "ifnexist"})
        if (vocabulary::SameWord(opening, word)) {
            // Inside a dropped region the nested block is dropped, and its Taken is set to Kept so
            // that its #elif and #else arms stay dropped too.
            if (region == TPpRegion::Dropped) {
                open(TPpRegion::Dropped, TPpRegion::Kept);
                return;
            }
            const TPpRegion arm = Decide(Condition(word, rest, AState));
            // A block's first arm is its own Taken: if it is kept, every later arm is dropped.
            open(arm, arm);
            return;
        }
    const bool elif = vocabulary::SameWord("elif", word), otherwise = vocabulary::SameWord("else", word);
    if ((elif || otherwise) && AState.Conditions) {
        const TPpConditionFrame &top = *AState.Conditions;
        TPpRegion arm = TPpRegion::Dropped, taken = top.Taken;
        // Once an arm has surely been kept, no later arm can be.
        if (top.Taken == TPpRegion::Kept) {
            arm = TPpRegion::Dropped;
        } else {
            // #else has no condition of its own, and #elif is read as an #if on its argument.
            const TPpRegion condition = otherwise || top.Outer == TPpRegion::Dropped
                                            ? TPpRegion::Kept
                                            : Decide(Condition(u"if", rest, AState));
            // A false #elif leaves Taken as it was, so a later #else can still be chosen.
            if (condition == TPpRegion::Dropped)
                arm = TPpRegion::Dropped;
            else if (top.Taken == TPpRegion::Dropped)
                arm = taken = condition;
            else // an arm before may have been taken
                arm = TPpRegion::Unknown,
                taken = condition == TPpRegion::Kept ? TPpRegion::Kept : TPpRegion::Unknown;
        }
        // The top frame is copied rather than changed, since the states of earlier lines may share
        // it; the copy keeps its Outer and Parent.
        auto frame = std::make_shared<TPpConditionFrame>(top);
        frame->Arm = arm;
        frame->Taken = taken;
        AState.Conditions = std::move(frame);
        return;
    }
    if (vocabulary::SameWord("endif", word)) {
        // An #endif without an open block is ignored.
        if (AState.Conditions)
            AState.Conditions = AState.Conditions->Parent;
        return;
    }
    // Defines and undefines in dropped lines do nothing.
    if (region == TPpRegion::Dropped)
        return;
    if (vocabulary::SameWord("define", word)) {
        Define(rest, AState, region);
        return;
    }
    if (vocabulary::SameWord("undef", word)) {
        qsizetype end = 0;
        while (end < rest.size() && IsIdentChar(rest[end]))
            ++end;
        // #undef in an unknown region leaves the name unknown rather than undefined.
        if (end > 0)
            Push(AState, AsciiLowerCase(rest.first(end)),
                 TPpDefine{region == TPpRegion::Kept ? TKind::Undefined : TKind::Unknown, qint64(0)});
    }
}

std::optional<TPpValue> EvaluatePp(QStringView AExpression, const TPpState &AState)
{
    // A fresh parser per call: nullopt means the expression is malformed or its value cannot be
    // told.
    return TPpParser(AExpression, AState).Run();
}

// Pieces are in order. A column before or at a piece's start is moved by the growth or shrink of
// the pieces before it; a column inside a piece maps to the whole "{#...}" span. For "a{#X}b" with
// X = 123 the text is "a123b", column 4 ("b") maps to 5, and column 2 maps to 1, or to 5 when
// AEnd.
int TPpExpansion::LineColumn(int AColumn, bool AEnd) const
{
    int delta = 0;
    for (const TPiece &piece : Pieces) {
        if (AColumn <= piece.TextStart)
            return AColumn + delta;
        if (AColumn < piece.TextEnd)
            return AEnd ? piece.LineEnd : piece.LineStart;
        delta = piece.LineEnd - piece.TextEnd;
    }
    return AColumn + delta;
}

namespace {

// Where the "{#" at AStart ends: after its "}", or the line's end. Quotes inside are skipped.
qsizetype InlineEnd(QStringView ALine, qsizetype AStart)
{
    QChar quote;
    // Starts after the "{#"; a "}" inside quotes does not end the inline part.
    for (qsizetype j = AStart + 2; j < ALine.size(); ++j) {
        const QChar c = ALine[j];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'}') {
            return j + 1;
        }
    }
    return ALine.size();
}

// Leading letters only, so "ifdef X" gives "ifdef".
QStringView InlineWord(QStringView ABody)
{
    qsizetype end = 0;
    while (end < ABody.size() && ABody[end].isLetter())
        ++end;
    return ABody.first(end);
}

} // namespace

TPpExpansion ExpandPpInline(QStringView ALine, const TPpState &AState)
{
    TPpExpansion result;
    // A line without "{#" is copied as it is, with no pieces and Changed left false.
    if (!ALine.contains(QLatin1String("{#"))) {
        result.Text = ALine.toString();
        return result;
    }
    result.Changed = true;
    qsizetype i = 0;
    while (i < ALine.size()) {
        const qsizetype at = ALine.indexOf(QLatin1String("{#"), i);
        if (at < 0) {
            result.Text += ALine.sliced(i);
            break;
        }
        result.Text += ALine.sliced(i, at - i);
        qsizetype end = InlineEnd(ALine, at);
        // The body lies between "{#" and its "}", trimmed; for Name: "{#AppName}" the "{#" is at
        // 7, the end is 17, and the body is "AppName".
        const QStringView body = TrimView(ALine.sliced(at + 2, std::max<qsizetype>(0, end - at - 3)));
        const QStringView word = InlineWord(body);
        QString replacement(PpUnknownMark);
        // An inline #if cannot be decided here, so everything up to its matching "{#endif}",
        // nested ifs counted, becomes one unknown piece.
        if (vocabulary::SameWord("if", word) || vocabulary::SameWord("ifdef", word) ||
            vocabulary::SameWord("ifndef", word)) {
            // An inline #if block: what it keeps is one unknown part, up to its "{#endif}".
            int depth = 1;
            while (end < ALine.size() && depth > 0) {
                const qsizetype next = ALine.indexOf(QLatin1String("{#"), end);
                if (next < 0) {
                    end = ALine.size();
                    break;
                }
                const qsizetype nextEnd = InlineEnd(ALine, next);
                const QStringView inner = InlineWord(TrimView(ALine.sliced(next + 2)));
                if (vocabulary::SameWord("if", inner) || vocabulary::SameWord("ifdef", inner) ||
                    vocabulary::SameWord("ifndef", inner))
                    ++depth;
                else if (vocabulary::SameWord("endif", inner))
                    --depth;
                end = nextEnd;
            }
        }
        qsizetype nameEnd = 0;
        while (nameEnd < body.size() && IsIdentChar(body[nameEnd]))
            ++nameEnd;
        // Only a body that is a single name is replaced, and only by a define with a value; a
        // number is written in decimal and a text as it is. Anything else keeps the unknown mark.
        if (!body.isEmpty() && nameEnd == body.size() && IsIdentStart(body[0])) {
            const std::optional<TPpDefine> define = AState.Lookup(body);
            if (define && define->Kind == TKind::Value)
                replacement = std::holds_alternative<qint64>(define->Value)
                                  ? QString::number(std::get<qint64>(define->Value))
                                  : std::get<QString>(define->Value);
            // A value that holds "{#" again is expanded once more by the preprocessor.
            if (replacement.contains(QLatin1String("{#")))
                replacement = QString(PpUnknownMark);
        }
        // The piece keeps both spans, the replacement in the new text and the whole "{#...}" in
        // the line, for LineColumn.
        TPpExpansion::TPiece piece;
        piece.TextStart = int(result.Text.size());
        result.Text += replacement;
        piece.TextEnd = int(result.Text.size());
        piece.LineStart = int(at);
        piece.LineEnd = int(end);
        result.Pieces.append(piece);
        // Scanning resumes after the inline part, so a "{#" inside a replaced span is not expanded
        // again.
        i = end;
    }
    return result;
}

} // namespace varnook
