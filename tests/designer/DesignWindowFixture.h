// A real design window for the widget tests: shown on the offscreen screen at 1100 by 800 pixels
// with the card engine's test host installed and the designer's clipboard format registered; the
// clipboard is emptied before and after each test.
#pragma once

#include "designer/canvas/DesignerEngineHost.h"
#include "designer/program/BrlMain.h"
#include "rendering/RClipboard.h"

#include "DesignerTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace DesignerTesting {

class DesignWindowFixture : public DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        EngineHost::Install(&m_engine);
        RClipboard::Program().RegisterFormat(QStringLiteral("Brinlay"));
        QApplication::clipboard()->clear();
        m_window.resize(1100, 800);
        m_window.Load();
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_view = m_window.findChild<QWidget*>(QStringLiteral("View"));
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override
    {
        EngineHost::Install(nullptr);
        QApplication::clipboard()->clear();
    }

    DesignerEngineHost m_engine;
    BrlMain m_window;
    QWidget* m_view = nullptr;
};

} // namespace DesignerTesting
