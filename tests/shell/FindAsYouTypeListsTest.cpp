// Every find-as-you-type list of the desk, in one program as Lobbrix links them: the main screen's
// visitor and staff lists and the staff search window's list (the one the appointment editors
// open), typed into after the window's font or owner changed. Each list must paint its own rows.
#include "MainScreenFixture.h"

#include "shell/Overview.h"
#include "staff/FindOrAddStaff.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace {

class FindAsYouTypeListsTest : public MainScreenTest
{
protected:
    // How many pixels of the list's picture are dark: the drawn text of its rows.
    static int DarkPixels(QWidget& list)
    {
        const QImage picture = list.grab().toImage();
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    }
    // Types the text into the box, then paints the window's list; the list's dark pixels.
    int TypeAndPaint(QWidget& window, const char* boxName, const QString& text)
    {
        auto* box = window.findChild<QLineEdit*>(QString::fromLatin1(boxName));
        EXPECT_NE(box, nullptr) << boxName;
        if (!box)
            return 0;
        box->setFocus();
        QTest::keyClicks(box, text);
        auto* list = window.findChild<QWidget*>(QStringLiteral("FastMatchBox"));
        EXPECT_NE(list, nullptr) << boxName;
        if (!list)
            return 0;
        EXPECT_TRUE(list->isVisible()) << boxName;
        return DarkPixels(*list);
    }
};

TEST_P(FindAsYouTypeListsTest, EveryListPaintsItsOwnRows)
{
    Overview screen(Overview::MainWindowLink{});
    screen.resize(1000, 700);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_GT(TypeAndPaint(screen, "VisitSearchBox", QStringLiteral("smi")), 0);
    EXPECT_GT(TypeAndPaint(screen, "StaffSearchBox", QStringLiteral("jo")), 0);

    struct Case
    {
        const char* name;
        bool owned;
        int pointSize;
    };
    const Case cases[] = {
        {"alone", false, 0},
        {"over the main screen", true, 0},
        {"in a larger font", true, 14},
        {"in a smaller font", false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FindOrAddStaff search(c.owned ? &screen : nullptr);
        if (c.pointSize > 0) {
            QFont font = search.font();
            font.setPointSize(c.pointSize);
            search.setFont(font);
        }
        search.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
        EXPECT_GT(TypeAndPaint(search, "StaffSearchBox", QStringLiteral("j")), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FindAsYouTypeListsTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace
