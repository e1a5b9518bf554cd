// A design's save and the serial number in its file: passes printed while the design was open move
// the file's serial on, and the save keeps it unless the serial settings were changed in the
// window, which the save then says. Also the designer's part of the test with printing desks in
// other processes (run by the front desk's tests).
#include "designer/documents/BrlMainModel.h"

#include "DesignerTestSupport.h"
#include "layout/LayoutFile.h"

#include <QThread>

namespace {

using DesignerTesting::AddBox;
using DesignerTesting::WriteLayout;

// The file as a printing desk leaves it: the serial moved on to that number.
void PrintedUpTo(const QString& path, qint32 serial)
{
    Layout layout;
    ASSERT_TRUE(layout.LoadFrom(path));
    layout.SetNextSerial(serial);
    layout.SaveTo(path);
}

void EditBox(BrlMainModel& model)
{
    ASSERT_TRUE(model.RecordEdit(QStringLiteral("Add"), [&] {
        AddBox(model.Design(), 4, 4, 8, 8, 0xFF00);
        return true;
    }));
}

class DesignSerialTest : public DesignerTesting::DesignerFixture
{
};

TEST_F(DesignSerialTest, ASaveKeepsTheFilesSerialUnlessTheWindowChangedTheSerialSettings)
{
    struct Case
    {
        const char* name;
        std::optional<qint32> typedSerial; // set in the window's serial settings
        std::optional<qint32> typedIncrement;
        qint32 expectedInFile;
        bool toldOfReset;
    };
    const Case cases[] = {
        {"an edit of elements only keeps the printed serial", std::nullopt, std::nullopt, 140, false},
        {"a new next serial resets the counter", 500, std::nullopt, 500, true},
        {"a new increment writes the window's serial", std::nullopt, 5, 100, true},
        {"a serial typed as the file holds it is no reset", 140, std::nullopt, 140, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathIn(QStringLiteral("pass.bnl"));
        WriteLayout(path, 1, 1);
        PrintedUpTo(path, 100);
        BrlMainModel model;
        ASSERT_TRUE(model.LoadDesign(path));
        EditBox(model);
        if (c.typedSerial || c.typedIncrement) {
            ASSERT_TRUE(model.RecordEdit(QStringLiteral("Change Serial Number"), [&] {
                if (c.typedSerial)
                    model.Design().SetNextSerial(*c.typedSerial);
                if (c.typedIncrement)
                    model.Design().SetSerialIncrement(*c.typedIncrement);
                return true;
            }));
        }
        PrintedUpTo(path, 140);
        m_notifier.Clear();

        ASSERT_TRUE(model.SaveDesign(path)) << m_notifier.Shown().toStdString();
        EXPECT_EQ(LayoutFile::ReadNextSerial(path), c.expectedInFile);
        EXPECT_EQ(model.Design().NextSerial(), c.expectedInFile) << "the window shows what the file holds";
        Layout reread;
        ASSERT_TRUE(reread.LoadFrom(path));
        EXPECT_EQ(reread.ElementCount(), 2) << "the design itself was saved";
        if (c.toldOfReset)
            EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Save: The serial number of ") + path +
                                              QStringLiteral(" was 140. Saving has reset it to ") +
                                              QString::number(c.expectedInFile) + QStringLiteral("."));
        else
            EXPECT_TRUE(m_notifier.Messages().empty()) << m_notifier.Shown().toStdString();

        // A second save after more passes again keeps their serial: the settings now count as saved.
        PrintedUpTo(path, c.expectedInFile + 7);
        EditBox(model);
        m_notifier.Clear();
        ASSERT_TRUE(model.SaveDesign(path));
        EXPECT_EQ(LayoutFile::ReadNextSerial(path), c.expectedInFile + 7);
        EXPECT_TRUE(m_notifier.Messages().empty()) << m_notifier.Shown().toStdString();
    }
}

// The designer beside printing desks: with the variable set to a layout file, loads it, waits
// while the desks print from it, adds a box and saves, as a designer would.
TEST_F(DesignSerialTest, DesignerSavingWhileDesksPrint)
{
    const QString path = qEnvironmentVariable("LBX_TEST_SERIAL_DESIGN");
    if (path.isEmpty())
        GTEST_SKIP() << "run by the front desk's serial test";
    BrlMainModel model;
    ASSERT_TRUE(model.LoadDesign(path));
    QThread::msleep(qEnvironmentVariableIntValue("LBX_TEST_SERIAL_DESIGN_WAIT"));
    EditBox(model);
    ASSERT_TRUE(model.SaveDesign(path));
    EXPECT_TRUE(m_notifier.Messages().empty()) << m_notifier.Shown().toStdString();
}

} // namespace
