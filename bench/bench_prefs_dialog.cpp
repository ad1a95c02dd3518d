// What the preferences dialog costs the user.
//
// OpenDialog: creating the dialog and running its show steps (controls, both samples styled,
// element lists, sign tools), which every preferences command pays before the dialog appears.
// The font list of fixed-pitch fonts is the part that depends on the machine.
//
// RecolourElement: one colour chosen for an element, up to the restyled sample: what each click
// in the colour list costs.

#include "BenchWidgets.h"

#include "app/MessageService.h"
#include "editor/Qsci.h"
#include "platform/FileKeySecretStore.h"
#include "platform/IniRegistryStore.h"
#include "prefs/Preferences.h"
#include "prefs/dialog/ColorList.h"
#include "prefs/dialog/HighlightPage.h"
#include "prefs/dialog/PreferencesDialog.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace varnook;

namespace {

class TNoMessages final : public IMessageService
{
public:
    QMessageBox::StandardButton Show(TMsgIcon, const QString &, QMessageBox::StandardButtons) override
    {
        return QMessageBox::Ok;
    }
};

struct TDialogServices
{
    QTemporaryDir Home;
    TFileKeySecretStore Secrets{Home.filePath(QStringLiteral("secret.key"))};
    TInnoPreferences Prefs{Secrets};
    TIniRegistryStore Registry{Home.filePath(QStringLiteral("registry.ini"))};
    TNoMessages Messages;

    TPreferencesDialogServices Services()
    {
        TPreferencesDialogServices s;
        s.Preferences = &Prefs;
        s.Registry = &Registry;
        s.Messages = &Messages;
        s.HighlightInnoFile = Home.filePath(QStringLiteral("highlight_inno.ini"));
        s.HighlightPasFile = Home.filePath(QStringLiteral("highlight_pas.ini"));
        return s;
    }
};

void OpenDialog(benchmark::State &state)
{
    bench::EnsureApplication();
    TDialogServices services;
    for (auto _ : state) {
        TfrmPreferences dialog(services.Services());
        dialog.FormShow();
        QsciScintilla *sample = dialog.InnoHighlightPage()->Sample();
        sample->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        benchmark::DoNotOptimize(sample->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED));
    }
}
BENCHMARK(OpenDialog)->Unit(benchmark::kMillisecond);

void RecolourElement(benchmark::State &state)
{
    bench::EnsureApplication();
    TDialogServices services;
    TfrmPreferences dialog(services.Services());
    dialog.FormShow();
    THighlightPage *page = dialog.InnoHighlightPage();
    page->SelectElement(4);
    const TColor colors[] = {clRed, clBlue};
    int i = 0;
    for (auto _ : state) {
        page->FontColor()->ChooseColor(colors[i++ & 1]);
        page->Sample()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    }
}
BENCHMARK(RecolourElement)->Unit(benchmark::kMicrosecond);

} // namespace
