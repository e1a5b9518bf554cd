// The new-design window's model: the template list, the details of the selected entry in either
// unit system, and what the window returns.
#include "designer/dialogs/NewCardModel.h"

#include "../expressions/ExpressionTestSupport.h"
#include "DesignerTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using DesignerTesting::UnitsGuard;
using ExpressionTestSupport::BritishEnglish;
using ExpressionTestSupport::PinnedLocale;

namespace {

// Drives NewCardModel through template folders that a test writes for itself. A test fills
// Folder() with WriteTemplate or plain files, then builds the model, because the expected entries
// are those present at that moment. It then calls Select and compares the caption, the rows and
// the result. The British locale and the metric units are members, so they are in force before a
// test body runs; expected texts such as "54.00mm" depend on both.
class NewCardModelTest : public DesignerTesting::DesignerFixture
{
protected:
    // The closing slash is needed: file names are appended directly, here and in the paths
    // expected from Result.
    QString Folder() const { return PathIn("Templates") + "/"; }
    // A two-sided portrait template 54 by 86 mm with notes.
    void WriteTemplate(const QString& name)
    {
        QDir().mkpath(Folder());
        Layout layout;
        layout.SetSides(2);
        layout.SetPlasticWidth(86);
        layout.SetPlasticHeight(54);
        // Turning the first side to portrait swaps what is listed: the plastic is 86 by 54, yet
        // the rows read Width=54.00mm and Height=86.00mm. The second side is not set and is listed
        // as Landscape.
        layout.SetOrientation(1, false);
        layout.SetComments(QStringLiteral("Staff pass"));
        layout.SaveTo(Folder() + name);
    }
    // Joins each row to "name=value", so that one list comparison checks names, values and order
    // together.
    static QStringList Values(const NewCardModel& model)
    {
        QStringList values;
        for (const NewCardModel::Row& row : model.Rows())
            values.append(row.name + "=" + row.value);
        return values;
    }

    PinnedLocale m_locale{BritishEnglish()};
    UnitsGuard m_metric{true};
};

TEST_F(NewCardModelTest, AnEmptyOrMissingFolderOffersTheEmptyDesign)
{
    for (const QString& folder : {PathIn("missing/"), PathIn(""), QString()}) {
        SCOPED_TRACE(folder.toStdString());
        const NewCardModel model(folder);
        EXPECT_EQ(model.Entries(), QStringList{"(None)"});
        EXPECT_EQ(model.Selected(), 0);
        EXPECT_EQ(model.FrameCaption(), QStringLiteral("(None)"));
        // Accepting the empty design gives "." while cancelling gives an empty string, so a caller
        // can tell the two apart.
        EXPECT_EQ(model.Result(true), QStringLiteral("."));
        EXPECT_EQ(model.Result(false), QString());
    }
}

// A new desk's designer looks for templates in the Templates folder beside the programs, where
// the build puts the visitor pass as "Normal" and the staff pass as "Staff".
TEST_F(NewCardModelTest, TheShippedTemplatesAreOfferedWithNormalFirstChosen)
{
    // The path starts at the running test program, so this test needs the built Templates folder
    // beside that program.
    NewCardModel model(QCoreApplication::applicationDirPath() + QStringLiteral("/Templates/"));
    const QStringList entries = model.Entries();
    EXPECT_TRUE(entries.contains(QStringLiteral("Normal"))) << entries.join(u',').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("Staff"))) << entries.join(u',').toStdString();
    EXPECT_EQ(model.FrameCaption(), QStringLiteral("Normal"));
    const QStringList normal = Values(model);
    // Select takes a position in Entries, where "(None)" counts as 0, so the index found there can
    // be passed on unchanged.
    model.Select(int(entries.indexOf(QStringLiteral("Staff"))));
    EXPECT_EQ(model.FrameCaption(), QStringLiteral("Staff"));
    EXPECT_NE(Values(model), normal) << "the staff pass loads with notes of its own";
}

TEST_F(NewCardModelTest, ListsTemplatesByNameAndStartsOnNormal)
{
    // The files are written out of order, and their names cover the edge cases: "a.b.bnl" loses
    // only its last suffix, "Visitor.BNL" is found despite its capitals, and ".bnt" is listed
    // beside ".bnl".
    WriteTemplate("Staff.bnl");
    WriteTemplate("Normal.bnl");
    WriteTemplate("a.b.bnl");
    WriteTemplate("Visitor.BNL");
    WriteTemplate("Contractor.bnt");
    // A file with another suffix and a directory with a matching one must both stay out of the
    // list.
    QFile other(Folder() + "notes.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    QDir().mkpath(Folder() + "folder.bnl");

    NewCardModel model(Folder());
    // "a.b" comes before "Contractor", so the order ignores case; "(None)" stays in front of the
    // sorted names.
    EXPECT_EQ(model.Entries(), QStringList({"(None)", "a.b", "Contractor", "Normal", "Staff", "Visitor"}));
    EXPECT_EQ(model.FrameCaption(), QStringLiteral("Normal"));
    EXPECT_EQ(Values(model),
              QStringList({"Width=54.00mm", "Height=86.00mm", "2 Sided=Yes", "Front Orientation=Portrait",
                           "Back Orientation=Landscape", "Notes=Staff pass"}));
    EXPECT_EQ(model.Result(true), Folder() + "Normal.bnl");
    model.Select(2);
    EXPECT_EQ(model.Result(true), Folder() + "Contractor.bnt") << "a template saved as such";
    model.Select(5);
    EXPECT_EQ(model.Result(true), Folder() + "Visitor.BNL") << "the file as it is named";
    // The six entries end at position 5, so 9 is out of range and the selection stays on Visitor.
    model.Select(9);
    EXPECT_EQ(model.Selected(), 5);
}

TEST_F(NewCardModelTest, TheEmptyDesignShowsItsBuiltInValuesInTheUnits)
{
    struct Case
    {
        bool metric;
        QString width, height;
    };
    // The same size in both units: 85.60 / 25.4 = 3.370 and 53.98 / 25.4 = 2.125, with two
    // decimals for millimetres and three for inches.
    for (const Case& c : {Case{true, "85.60mm", "53.98mm"}, Case{false, "3.370in.", "2.125in."}}) {
        // Overrides the fixture's metric setting for one round and must come before the model,
        // whose rows are compared in these units.
        UnitsGuard units(c.metric);
        const NewCardModel model(PathIn("missing"));
        EXPECT_EQ(Values(model),
                  QStringList({"Width=" + c.width, "Height=" + c.height, "2 Sided=No", "Front Orientation=Landscape",
                               "Back Orientation=Landscape", "Notes=Standard Card"}));
    }
}

TEST_F(NewCardModelTest, ATemplateThatDoesNotLoadKeepsThePreviousValues)
{
    QDir().mkpath(Folder());
    QFile broken(Folder() + "Broken.bnl");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a layout");
    broken.close();
    NewCardModel model(Folder());
    const QStringList before = Values(model);
    model.Select(1);
    EXPECT_EQ(model.FrameCaption(), QStringLiteral("Broken"));
    // Only the rows keep their old values. The caption and the result follow the selection, so
    // accepting still returns the path of the file that did not load.
    EXPECT_EQ(Values(model), before);
    EXPECT_EQ(model.Result(true), Folder() + "Broken.bnl");
}

} // namespace
