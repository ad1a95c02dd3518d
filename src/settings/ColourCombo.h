#pragma once
// A drop-down list of the named colours with a swatch each, plus "Custom..." for any other colour
// through the colour dialog. A colour without a name shows as one extra item before "Custom...".

#include <QComboBox>

#include <functional>
#include <optional>

namespace varnook {

class TColourCombo : public QComboBox
{
    Q_OBJECT
public:
    // Asks the user for a colour starting from the given one; none when cancelled.
    using TColourPicker = std::function<std::optional<quint32>(quint32 AInitial, QWidget *AParent)>;

    explicit TColourCombo(QWidget *parent = nullptr);

    // The chosen colour as a $00BBGGRR number; none when nothing is selected.
    std::optional<quint32> Value() const;
    void SetValue(quint32 AColour);
    void ClearValue() { setCurrentIndex(-1); }
    // Tests replace the colour dialog.
    void SetColourPicker(TColourPicker APicker) { m_picker = std::move(APicker); }
    int CustomItemIndex() const { return count() - 1; }

private:
    void ItemActivated(int AIndex);
    int CustomColourIndex() const;

    TColourPicker m_picker;
    int m_lastIndex = -1;
};

} // namespace varnook
