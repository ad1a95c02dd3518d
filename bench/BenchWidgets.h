#pragma once
// What the benchmarks of windows and panes share: the process's QApplication (offscreen unless
// the environment chooses a platform) and the one-style lexer they measure ours against.

#include <QApplication>

#include <Qsci/qscilexercustom.h>

namespace varnook::bench {

// Lives until the process ends: destroying it among the other static objects at exit crashes.
inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "varnook_bench";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// One style over whatever is asked: the least a lexer can do.
class TOneStyleLexer final : public QsciLexerCustom
{
public:
    using QsciLexerCustom::QsciLexerCustom;
    const char *language() const override { return "Plain"; }
    QString description(int style) const override
    {
        return style == 0 ? QStringLiteral("Default") : QString();
    }
    void styleText(int start, int end) override
    {
        startStyling(start);
        setStyling(end - start, 0);
    }
};

} // namespace varnook::bench
