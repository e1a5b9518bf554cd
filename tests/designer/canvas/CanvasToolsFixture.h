// Shared by the tests of the canvas's colour, align and object-list commands: a new design on a
// canvas of 10 pixels per millimetre, with a window that records what the canvas told it.
#pragma once

#include "designer/canvas/DesignCanvasModel.h"
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/documents/BrlMainModel.h"
#include "designer/documents/DesignerSettings.h"
#include "layout/TagList.h"
#include "rendering/BoxElement.h"

#include "DesignerTestSupport.h"

#include <optional>

namespace DesignerTesting {

// Stands in for the design window as the canvas's host: each call from the canvas leaves its last
// value or a running count in a public field, which the tests read afterwards. The fixture below
// passes it by reference into a real canvas model on a real document model, installs the drawing
// engine and builds boxes and selections. Colour commands get their chooser answer from here too,
// so no dialog opens.
class ToolsWindow : public CanvasWindow
{
public:
    void SetPointerShape(int shape) override { pointer = shape; }
    void SelectModeIcon(const QString& button) override { icon = button; }
    void ShowColourTool(const QImage& shown, const QString& tip) override
    {
        picture = shown;
        toolTip = tip;
    }
    void ShowAlignTool(qint32 operation) override { alignShown = operation; }
    void ShowPalettes() override { ++paletteChanges; }
    // The start colour is recorded before the answer, so it is known even for a cancelled chooser.
    // With no value in chosen it returns false and leaves the colour as passed in.
    bool ChooseColour(qint32& colour) override
    {
        chooserStart = colour;
        if (!chosen) {
            return false;
        }
        colour = *chosen;
        return true;
    }
    void DoStatus() override { ++statusRefreshes; }

    int pointer = 0;
    QString icon;
    QImage picture;
    QString toolTip;
    // -1 until the canvas first shows an align operation.
    qint32 alignShown = -1;
    int paletteChanges = 0;
    int statusRefreshes = 0;
    std::optional<qint32> chosen;
    std::optional<qint32> chooserStart;
};

class CanvasToolsFixture : public DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        // Copied before the canvas opens: the settings are one shared instance that the commands
        // write to, and TearDown puts this copy back.
        m_saved = DesignerSettings::Program();
        EngineHost::Install(&m_engine);
        OpenEmptyCanvas(m_window, m_canvas);
    }
    void TearDown() override
    {
        // The engine is a member and dies with the fixture, so the shared pointer to it is cleared
        // first.
        EngineHost::Install(nullptr);
        DesignerSettings::Program() = m_saved;
    }

    Layout& Design() { return m_window.Design(); }
    std::shared_ptr<BoxElement> Box(double x, double y, double w, double h, qint32 fill = 0x00FFFF)
    {
        return AddBox(Design(), x, y, w, h, fill);
    }
    // Selects the elements in this order; the favoured one is the first unless given.
    void Select(const std::vector<std::shared_ptr<BoxElement>>& boxes, int favoured = 1)
    {
        m_canvas.SelectNone();
        for (const auto& box : boxes) {
            if (m_canvas.Selection().isEmpty()) {
                m_canvas.SelectOne(box);
            } else {
                m_canvas.SelectAdd(box);
            }
        }
        // favoured counts from 1 within the selection, whose entries are element indexes. For
        // Select({b, a}, 2) with a as element 1, the selection is 2, 1 and value(1) gives element
        // 1. With no boxes, value() yields 0.
        m_canvas.SetFavouredObject(static_cast<qint16>(m_canvas.Selection().value(favoured - 1)));
        m_canvas.Redraw();
    }
    QString Serialised() { return Design().GetLayoutAsString(); }

    DesignerSettings m_saved;
    DesignerEngineHost m_engine;
    ToolsWindow m_host;
    BrlMainModel m_window;
    // Declared last because it is built from m_window and m_host; members are constructed in this
    // order and destroyed in reverse.
    DesignCanvasModel m_canvas{m_window, m_host};
};

} // namespace DesignerTesting
