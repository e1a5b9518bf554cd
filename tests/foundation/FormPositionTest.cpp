#include "SettingsSandbox.h"

#include "foundation/Monitors.h"
#include "foundation/RUtilsPlacement.h"
#include "foundation/Registry.h"
#include "foundation/Twips.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The program-wide monitor list, set to a 1920 x 1080 monitor left of a 1280 x 1024 primary one.
void UseTwoMonitors()
{
    RUtils::InitMultimon(nullptr);
    Monitor left;
    left.Fill(1, QRect(-1920, 0, 1920, 1080), QRect(-1920, 0, 1920, 1040));
    Monitor primary;
    primary.Fill(2, QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 984));
    RUtils::MonitorList()->SetItems({left, primary});
}

qint32 TwipsX(int pixels)
{
    return static_cast<qint32>(std::lround(pixels * Twips::PerPixelX()));
}

qint32 TwipsY(int pixels)
{
    return static_cast<qint32>(std::lround(pixels * Twips::PerPixelY()));
}

void StorePlacement(const QString& section, int left, int top, int width, int height)
{
    ASSERT_TRUE(Registry::SaveLong(section, QStringLiteral("Left"), TwipsX(left)));
    ASSERT_TRUE(Registry::SaveLong(section, QStringLiteral("Top"), TwipsY(top)));
    ASSERT_TRUE(Registry::SaveLong(section, QStringLiteral("Width"), TwipsX(width)));
    ASSERT_TRUE(Registry::SaveLong(section, QStringLiteral("Height"), TwipsY(height)));
}

// Puts the real screens back into the program-wide monitor list after each test.
class FormPosition : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (RUtils::MonitorList() != nullptr) {
            RUtils::MonitorList()->Refresh();
        }
    }
};

} // namespace

TEST_F(FormPosition, SavingWritesTwipsUnderTheFormsNameWhenNoSectionIsGiven)
{
    SettingsSandbox sandbox;
    QWidget form;
    form.setObjectName(QStringLiteral("frmVisitor"));
    form.move(100, 50);
    form.resize(400, 300);

    QString section;
    ASSERT_TRUE(RUtils::SaveFormPosition(&form, section, true));
    EXPECT_EQ(section, QStringLiteral("frmVisitor"));
    EXPECT_EQ(Registry::GetLong(section, QStringLiteral("Left"), -1), TwipsX(100));
    EXPECT_EQ(Registry::GetLong(section, QStringLiteral("Top"), -1), TwipsY(50));
    EXPECT_EQ(Registry::GetLong(section, QStringLiteral("Width"), -1), TwipsX(400));
    EXPECT_EQ(Registry::GetLong(section, QStringLiteral("Height"), -1), TwipsY(300));
    EXPECT_EQ(Registry::GetLong(section, QStringLiteral("WindowState"), -1), 0);

    // Minimised: nothing is written unless the window state is asked for.
    form.setWindowState(Qt::WindowMinimized);
    form.move(200, 60);
    QString named = QStringLiteral("Main-Window");
    ASSERT_TRUE(RUtils::SaveFormPosition(&form, named, false));
    EXPECT_EQ(Registry::GetLong(named, QStringLiteral("Left"), -1), -1);
    ASSERT_TRUE(RUtils::SaveFormPosition(&form, named, true));
    EXPECT_EQ(Registry::GetLong(named, QStringLiteral("Left"), -1), TwipsX(200));
    EXPECT_EQ(Registry::GetLong(named, QStringLiteral("WindowState"), -1), 1);
}

TEST_F(FormPosition, RestoringKeepsTheWindowOnTheMonitorsAndAtAUsableSize)
{
    SettingsSandbox sandbox;
    UseTwoMonitors();
    struct Case
    {
        const char* what;
        QRect stored;
        QRect expected;
    };
    const Case cases[] = {
        {"on the left monitor", QRect(-1500, 100, 800, 600), QRect(-1500, 100, 800, 600)},
        {"left of the desktop", QRect(-2500, 100, 800, 600), QRect(-1920, 100, 800, 600)},
        {"too wide", QRect(1000, 100, 800, 600), QRect(1000, 100, 280, 600)},
        {"on the right edge", QRect(1280, 100, 800, 600), QRect(1080, 100, 200, 600)},
    };
    for (const Case& c : cases) {
        StorePlacement(QStringLiteral("frmSettings"), c.stored.x(), c.stored.y(), c.stored.width(), c.stored.height());
        QWidget form;
        QString section = QStringLiteral("frmSettings");
        RUtils::RestoreFormPosition(&form, section, false);
        EXPECT_EQ(QRect(form.pos(), form.size()), c.expected) << c.what;
    }
}

TEST_F(FormPosition, MissingValuesKeepTheFormWhereItIsAndAMaximisedFormOnlyGetsItsState)
{
    SettingsSandbox sandbox;
    UseTwoMonitors();
    QWidget form;
    form.move(300, 200);
    form.resize(500, 400);
    QString section = QStringLiteral("Never-Saved");
    RUtils::RestoreFormPosition(&form, section, true);
    EXPECT_EQ(QRect(form.pos(), form.size()), QRect(300, 200, 500, 400));
    EXPECT_EQ(form.windowState(), Qt::WindowNoState);

    StorePlacement(QStringLiteral("Main-Window"), 10, 20, 640, 480);
    ASSERT_TRUE(Registry::SaveLong(QStringLiteral("Main-Window"), QStringLiteral("WindowState"), Variant(qint32{1})));
    form.setWindowState(Qt::WindowMaximized);
    QString main = QStringLiteral("Main-Window");
    RUtils::RestoreFormPosition(&form, main, true);
    EXPECT_EQ(QRect(form.pos(), form.size()), QRect(300, 200, 500, 400));
    EXPECT_TRUE(form.windowState().testFlag(Qt::WindowMinimized));
}
