// Shared by the designer's tests: a fixture with the card engine installed, a settings hive and a
// folder of its own, message boxes recorded; and a helper that writes a layout file.
#pragma once

#include "designer/canvas/DesignCanvasModel.h"
#include "designer/documents/BrlMainModel.h"
#include "designer/documents/DesignerSettings.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/SettingsSandbox.h"
#include "foundation/StringList.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "layout/LayoutContainer.h"
#include "layout/SettingsBlocks.h"
#include "rendering/BoxElement.h"
#include "rendering/MagData.h"
#include "rendering/PrintSettings.h"
#include "rendering/RenderingElementKinds.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace DesignerTesting {

class DesignerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RenderingElementKinds::Install();
        SettingsBlocks::Install<MagData, PrintSettings>();
        ASSERT_TRUE(m_folder.isValid());
    }

    QString PathIn(const QString& name) const { return m_folder.filePath(name); }

    SettingsSandbox m_sandbox{QStringLiteral("Brinlay")};
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    QTemporaryDir m_folder;
};

// Puts the program's units back after a test that changes them.
class UnitsGuard
{
public:
    explicit UnitsGuard(bool metric) : m_saved(DesignerSettings::Program().UnitsMetric)
    {
        DesignerSettings::Program().UnitsMetric = metric;
    }
    ~UnitsGuard() { DesignerSettings::Program().UnitsMetric = m_saved; }
    UnitsGuard(const UnitsGuard&) = delete;
    UnitsGuard& operator=(const UnitsGuard&) = delete;

private:
    bool m_saved;
};

// Adds a box of the given place and fill to the layout.
inline std::shared_ptr<BoxElement> AddBox(Layout& layout, double x, double y, double w, double h, qint32 fill)
{
    auto box = std::make_shared<BoxElement>();
    CommonAttrbutes& a = *box->Element_Attribs();
    a.SetX(x);
    a.SetY(y);
    a.SetWidthValue(w);
    a.SetHeightValue(h);
    a.SetFillColour(fill);
    layout.AddElement(box);
    return box;
}

// Writes a layout file of the given sides holding boxes of the given count.
inline void WriteLayout(const QString& path, qint16 sides, int boxes)
{
    Layout layout;
    layout.SetSides(sides);
    for (int index = 0; index < boxes; ++index) {
        AddBox(layout, 2 + index, 3 + index, 20, 10, 0x0000FF);
    }
    layout.SaveTo(path);
}

// A new empty design on an 856 by 540 pixel canvas in plain selection, every question of the
// window answered No.
inline void OpenEmptyCanvas(BrlMainModel& window, DesignCanvasModel& canvas)
{
    BrlMainModel::Choosers choosers;
    choosers.ask = [](const QString&, const QString&) { return BrlMainModel::Answer::No; };
    choosers.newDesign = [] { return QStringLiteral("."); };
    window.SetChoosers(choosers);
    canvas.Form_Load();
    canvas.SetSizes(QSize(856, 540), 33, 33, true);
    ASSERT_TRUE(window.New());
    canvas.SelectMode();
}

// A layout's window that offers the connected program's field names, as a design window does.
class FieldOffer : public LayoutContainer
{
public:
    explicit FieldOffer(QStringList names) : m_names(std::move(names)) {}
    // No program answers: the layout falls back to its own values.
    bool SendTagList(const TagList&, TagList*) override { return false; }
    QImage FieldPicture(const QString&) override { return {}; }
    void GetVariableList(StringList& list) override
    {
        for (const QString& name : m_names)
            list.Add(name);
    }

private:
    QStringList m_names;
};

// Gives the layout a window offering the names.
inline void OfferFields(Layout& layout, const QStringList& names)
{
    layout.SetContainer(Variant(std::make_shared<FieldOffer>(names)));
}

} // namespace DesignerTesting
