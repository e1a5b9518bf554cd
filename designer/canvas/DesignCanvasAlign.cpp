// Lining the selected elements up: with the favoured element (codes 0 to 6) or centred on the card
// (7 to 9), one undo step each; bAlign repeats the code used last, which the program keeps.
#include "designer/canvas/DesignCanvasModel.h"

#include "designer/documents/DesignerSettings.h"
#include "foundation/Notifier.h"
#include "foundation/Registry.h"
#include "foundation/Variant.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/Layout.h"

#include <QCoreApplication>

namespace {

bool CentresOnCard(qint32 operation)
{
    return operation >= 7 && operation <= 9;
}

} // namespace

// The index is the align code. DoToolStatus pairs names and codes by it, so reordering the rows
// would enable the wrong buttons.
const DesignCanvasModel::AlignButton DesignCanvasModel::AlignButtons[10] = {
    {"bLeftAlign", "Left Align"},
    {"bRightAlign", "Right Align"},
    {"bTopAlign", "Top Align"},
    {"bBottomAlign", "Bottom Align"},
    {"bCentreH", "Centre Horizontally"},
    {"bCentreV", "Centre Vertically"},
    {"bCentre", "Centre"},
    {"bCentreCardH", "Centre Horizontally on Card"},
    {"bCentreCardV", "Centre Vertically on Card"},
    {"bCentreCardHV", "Centre Vertically and Horizontally on Card"},
};

bool DesignCanvasModel::CanAlignOpWork(qint32 operation) const
{
    const int count = Selection().size();
    // One selected element is enough for centring on the card; the other codes need two, one of
    // them to line up with. With a single element, code 7 is possible and code 0 is not.
    return (CentresOnCard(operation) && count >= 1) || count >= 2;
}

void DesignCanvasModel::DoAlign(qint32 operation)
{
    // An align closes whichever palette is open.
    ClosePalettes();
    if (RefusedAsLocked()) {
        return;
    }
    const int count = Selection().size();
    const bool onCard = CentresOnCard(operation);
    if (!onCard && operation >= 0 && operation <= 6 && count < 2) {
        return;
    }
    // Prepared before the first element moves and handed over after the last, so that the whole
    // align is one undo step.
    auto step = m_window.PrepareUndoStep();
    // The reference box starts as the whole card and is replaced by the favoured element's edges
    // when there is one.
    double left = 0;
    double top = 0;
    double right = Design().Width();
    double bottom = Design().Height();
    // The index is checked against the count because it can be -1 for none. Without a favoured
    // element the card's box stays in use, for codes 0 to 6 as well.
    const bool hasFavoured = !onCard && m_selection.FavouredIndex() >= 1 && m_selection.FavouredIndex() <= count;
    const std::shared_ptr<Element> favoured = hasFavoured ? GetSelectedObject(m_selection.FavouredIndex()) : nullptr;
    if (favoured) {
        const CommonAttrbutes& reference = *favoured->Element_Attribs();
        left = reference.X();
        top = reference.Y();
        right = reference.Right();
        bottom = reference.Bottom();
    }
    for (int position = 1; position <= count; ++position) {
        const std::shared_ptr<Element> element = GetSelectedObject(position);
        // The favoured element is the reference and stays put; with none, every selected element
        // is aligned.
        if (element != favoured) {
            element->Element_AlignTo(operation, left, top, right, bottom);
        }
    }
    m_window.CookUndoItem(std::move(step), QStringLiteral("Align"));
    Redraw();
    ShowSelectedObjInfo();
    SetDefaultAlignTool(operation);
}

void DesignCanvasModel::SetDefaultAlignTool(qint32 operation)
{
    // Kept in the running settings, where bAlign_Click reads it, and in the registry as well.
    DesignerSettings::Program().AlignTool = operation;
    Registry::SaveLong(QStringLiteral("General"), QStringLiteral("AlignTool"), Variant(operation));
    if (operation < 0 || operation > 9) {
        // Only a stored value can be out of range; bAlign keeps the look it had.
        Notifier::Current().Show(Notifier::Kind::Plain, QCoreApplication::applicationName(),
                                 QStringLiteral("invalid op in SetDefaultAlignTool"));
        return;
    }
    m_host.ShowAlignTool(operation);
}

void DesignCanvasModel::bAlign_Click()
{
    // Goes through the whole of DoAlign, so a repeated align meets the same lock and count tests
    // as a palette button.
    DoAlign(DesignerSettings::Program().AlignTool);
}

void DesignCanvasModel::bAlignDrop_Click()
{
    // The two palettes are never open together: toggling this one closes the colour palette first.
    m_colourSelectorOpen = false;
    m_alignSelectorOpen = !m_alignSelectorOpen;
    m_host.ShowPalettes();
}

BrlMainModel::Looks DesignCanvasModel::DoToolStatus()
{
    const int count = Selection().size();
    // Closes a palette that the selection no longer supports, and tells the window only then.
    // Going from two elements to one closes the align palette but leaves the colour palette open;
    // going to none closes either.
    if ((m_colourSelectorOpen && count == 0) || (m_alignSelectorOpen && count < 2)) {
        m_colourSelectorOpen = m_colourSelectorOpen && count > 0;
        m_alignSelectorOpen = m_alignSelectorOpen && count >= 2;
        m_host.ShowPalettes();
    }
    BrlMainModel::Looks looks;
    BrlMainModel::ItemLook align;
    // The main button follows the code used last: with 8 stored, one selected element enables it,
    // with 2 stored it takes two.
    align.enabled = CanAlignOpWork(DesignerSettings::Program().AlignTool);
    looks.insert(QStringLiteral("bAlign"), align);
    for (qint32 operation = 0; operation < 10; ++operation) {
        BrlMainModel::ItemLook button;
        button.enabled = CanAlignOpWork(operation);
        looks.insert(QString::fromLatin1(AlignButtons[operation].name), button);
    }
    return looks;
}
