// The precise control window ("Precise Control"): moves and resizes the selected elements by
// typed lengths, relative to where they are or as the selection's new place and size, in the
// designer's units. The window computes the change and applies it only after OK.
#pragma once

#include "designer/dialogs/ElementDialogModel.h"

#include <utility>

class Layout;
class ShapeRList;

class PrecisionControlModel : public ElementDialogModel
{
public:
    // The mode buttons and the page last shown last for the rest of the process.
    struct Remembered
    {
        bool moveAbsolute = false;
        bool sizeAbsolute = false;
        int page = 0;
    };
    static Remembered& Memory();

    // The boxes at no change, the quick lists without a selection.
    PrecisionControlModel(ShapeRList& selection, Layout& design);

    // Show a move, a size change or a position (millimetres) in the boxes of the current mode.
    void SetDeltas(double dx, double dy);
    void SetDeltaSizes(double dw, double dh);
    void SetPos(double x, double y);
    // The move and the size change in millimetres read from the boxes (0 for a box that holds
    // no number).
    std::pair<double, double> GetDeltas() const;
    std::pair<double, double> GetDeltaSizes() const;

    // Letters cannot be typed into the position boxes.
    bool Refuses(const QString& name, QChar character) const override;
    // Numbers first, then each box within its range, each refusal in a box.
    bool CheckOkay() override;
    // After OK: scales the selection about its top-left corner, then moves it.
    void Apply();

    static bool IsInRange(double value, double low, double high) { return value >= low && value <= high; }

protected:
    void Changed(const QString& name) override;

private:
    // A box's number in millimetres; nothing when it holds none.
    std::optional<double> Millimetres(const QString& name) const;
    void ShowPair(const QString& first, const QString& second, double a, double b);
    bool MoveAbsolute() const;
    bool SizeAbsolute() const;

    ShapeRList& m_selection;
    Layout& m_design;
    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
    Remembered m_modes;
};
