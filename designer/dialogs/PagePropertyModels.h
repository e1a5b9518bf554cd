// The models of the small dialogs that edit a layout's page-level properties: the layer stack,
// the notes and the serial numbering. Each takes a working copy from the layout, is edited as
// the dialog's controls are, and writes back only when confirmed.
#pragma once

#include "layout/Layer.h"
#include "layout/Layout.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The layer stack dialog ("Edit Layers"): the five flags of each of the 13 layers.
class LayerStackModel
{
public:
    enum class Flag
    {
        Printable,
        Visible,
        Locked,
        Overlay,
        UV
    };

    explicit LayerStackModel(const Layout& layout);

    // The list entries in layer order: "Non Printable", "     1" ... "     10", "Overlay", "UV".
    static QStringList LayerNames();

    // Shows layer 0 to 12; -1 (or any other number) selects none.
    void Select(int layer);
    int Selected() const { return m_selected; }
    // "Layer <n>:" for the selected layer, "Layer" while none is.
    QString FrameCaption() const;
    // The flag of the selected layer; False while none is.
    bool Value(Flag flag) const;
    // Sets the flag of the selected layer; ignored while none is selected.
    void SetValue(Flag flag, bool on);

    // Writes every working layer's flags to the layout.
    void Apply(Layout& layout) const;

private:
    std::array<Layer, Layout::LayerCount> m_layers;
    int m_selected = -1;
};

// The notes dialog ("Notes").
namespace NotesModel {

// The notes after the dialog: the edited text when confirmed and different in any way (letter
// case counts; a line break is the same break in either form), with carriage return and line
// feed pairs; otherwise nothing.
std::optional<QString> Result(const QString& before, const QString& edited, bool confirmed);

} // namespace NotesModel

// The serial-number dialog ("Serial Number"): the next number, the increment and the pattern.
class SerialNumberModel
{
public:
    explicit SerialNumberModel(const Layout& layout);

    QString NextSerial;
    QString Increment;
    QString Pattern;

    // The first refusal of OK, "'Next Serial Number' must be an integer." or "'Increment' must be
    // an integer."; empty when both numbers pass.
    QString Check() const;
    // Writes the three values; only after Check passed.
    void Apply(Layout& layout) const;

    // A whole 32-bit number: an optional sign and digits, with spaces around; nothing else.
    static std::optional<qint32> ParseWhole(const QString& text);
};
