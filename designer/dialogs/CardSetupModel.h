// The card setup dialog ("Page Setup and Information"): the plastic size, the print offsets, the
// sides with their orientation and fill colour, the text drawing switch and the document
// information of one layout. Lengths are shown and typed in the designer's units with the
// regional number format; nothing reaches the layout before OK.
#pragma once

#include "designer/dialogs/ElementDialogModel.h"

#include <array>
#include <optional>

class Layout;

class CardSetupModel : public ElementDialogModel
{
public:
    enum Tab
    {
        GeneralTab,
        FrontTab,
        BackTab,
        OptionsTab,
        InfoTab
    };

    // Filled from the layout, opening on the tab (0 General, 1 Front, 2 Back, ...).
    CardSetupModel(const Layout& layout, int startTab);

    // The "Back" page only for a two-sided design.
    bool PageEnabled(const QString& page) const override;
    QString FocusedControl() const override { return m_focus; }
    // The numbers, the card size (a size under 15 mm asks first) and the offsets, in that order;
    // each refusal in a "Card Setup" box.
    bool CheckOkay() override;
    // Writes every value to the layout; only after the checks passed.
    void Store(Layout& layout) const;

private:
    struct Length
    {
        QString name;
        double stored;
        QString shown;
    };
    // The field in millimetres: the stored value while its text is as shown (so that showing it
    // rounded loses nothing), else the typed number converted; nothing when it is not a number.
    std::optional<double> Millimetres(const Length& length) const;
    bool Refuse(const QString& field, const QString& text, bool question = false);

    std::array<Length, 4> m_lengths;
    QString m_focus;
};
