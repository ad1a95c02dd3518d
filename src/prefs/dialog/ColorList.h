#pragma once
// A drop-down list of colours holding TColor values as the preferences and colour files store
// them: the sixteen basic colours, the window colours, optionally the editor's default colour,
// and any other colour as a custom entry ("Custom..." picks one).

#include "script/HighlightAttribute.h"

#include <QComboBox>

#include <functional>
#include <optional>

namespace varnook {

class TColorList : public QComboBox
{
    Q_OBJECT
public:
    // withDefault: offers clNone, "the editor's default colour", as "Default".
    explicit TColorList(bool withDefault, QWidget *parent = nullptr);

    // The selected colour; clNone when nothing is selected.
    TColor Color() const;
    // Selects c without reporting a change; a colour outside the list becomes a custom entry.
    void SetColor(TColor c);
    // Selects c as the user does: ColorChanged follows when the colour differs.
    void ChooseColor(TColor c);

    // Asks for a custom colour; replaced by tests. Empty when the user cancels.
    using TColorPrompt = std::function<std::optional<TColor>(QWidget *parent, TColor current)>;
    void SetColorPrompt(TColorPrompt prompt) { m_prompt = std::move(prompt); }

    // The entry's text for a colour: its name, or "#RRGGBB" for a custom one.
    static QString ColorName(TColor c);

Q_SIGNALS:
    void ColorChanged(varnook::TColor color);

private:
    int IndexOfColor(TColor c) const;
    int AddCustom(TColor c);
    void ItemActivated(int index);
    void IndexChanged(int index);

    TColorPrompt m_prompt;
    int m_shownIndex = -1; // the entry before "Custom..." was chosen
    bool m_silent = false;
};

} // namespace varnook
