// A pass layout of 40 elements (eight of each kind) on two sides, with stripe text and the
// precise-font property, as the benchmarks of the layout and of the designer's undo use it.
#pragma once

#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/ElementFactory.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "rendering/MagData.h"
#include "rendering/PrintSettings.h"
#include "rendering/RenderingElementKinds.h"
#include "rendering/TextAttributes.h"

namespace PassLayout {

constexpr int ElementCount = 40;

inline void InstallKinds()
{
    static const bool installed = [] {
        RenderingElementKinds::Install();
        SettingsBlocks::Install<MagData, PrintSettings>();
        return true;
    }();
    (void)installed;
}

inline void FillPassLayout(Layout& layout)
{
    layout.SetSides(2);
    layout.SetComments(QStringLiteral("Visitor pass for the front desk"));
    for (int i = 0; i < ElementCount; ++i) {
        std::shared_ptr<Element> element = ElementFactory::Create(i % 5);
        CommonAttrbutes& attribs = *element->Element_Attribs();
        attribs.SetX(2 + i % 8 * 10);
        attribs.SetY(2 + i / 8 * 10);
        attribs.SetWidthValue(9.5);
        attribs.SetHeightValue(8);
        attribs.SetSide(static_cast<qint16>(1 + i % 2));
        attribs.SetIdString(QStringLiteral("Field%1").arg(i));
        if (TextAttributes* text = element->Element_GetTextAttributes())
            text->SetText(QStringLiteral("[Forename] [Surname] of [Company]"));
        layout.AddElement(element);
    }
    SettingsBlocks::DataOf<MagData>(layout.MagInfo()).SetTrackText(2, QStringLiteral(";[VisitorId]?"));
    layout.SetNamedProperty(QStringLiteral("NewFontDrawer"), Variant(true));
}

} // namespace PassLayout
