// The designer's text, file, colour and placement helpers, by tables of their edge cases.
#include "designer/documents/DesignerUtilities.h"

#include "foundation/ColoursADO.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DesignerUtilitiesTest, ColourTexts)
{
    // The named cases below need the table of names filled first.
    ColoursADO::InitNamedColours();
    struct Case
    {
        qint32 colour;
        const char* text;
    };
    // A named colour gives its name with the code in brackets, an unnamed one the code alone: 1 +
    // 512 + 196608 has the bytes 1, 2, 3 and gives "#010203". The last two values are negative as
    // qint32, since the top bit is set, and a negative colour reads as transparent whatever its
    // lower bits hold.
    const Case cases[] = {
        {1 + 256 * 2 + 65536 * 3, "#010203"},
        {16711680, "Blue (#0000FF)"},
        // Red 0, green 204, blue 255: the code reads red first.
        {0xFFCC00, "Sky Blue (#00CCFF)"},
        {-1, "(Transparent)"},
        {static_cast<qint32>(0x8000000F), "(Transparent)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Colours::ColourToText(c.colour), QString::fromUtf8(c.text)) << c.colour;
    }
}

TEST(DesignerUtilitiesTest, FileKinds)
{
    struct Case
    {
        const char* path;
        bool card;
        bool picture;
    };
    // Case is ignored and only the last extension of the file name counts: "pass.bnl.bak" is no
    // card, nor is "card" in a folder called "v1.bnl". Of the two spellings, ".tif" is taken as a
    // picture and ".tiff" is not.
    const Case cases[] = {
        {"/cards/OLD.CCL", true, false}, {"/cards/pass.bnl", true, false}, {"/cards/pass.bnl.bak", false, false},
        {"/cards/t.Bnt", true, false},   {"/v1.bnl/card", false, false},   {"/p/photo.JPEG", false, true},
        {"/p/logo.gif", false, true},    {"/p/scan.bmp", false, true},     {"/p/a.png", false, true},
        {"/p/scan.TIF", false, true},    {"/p/scan.tiff", false, false},   {"/p/notes.txt", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Loader::IsCardFile(QString::fromUtf8(c.path)), c.card) << c.path;
        EXPECT_EQ(Loader::IsPictureFile(QString::fromUtf8(c.path)), c.picture) << c.path;
    }
}

TEST(DesignerUtilitiesTest, RemoveExtensionCutsOnlyInTheFileName)
{
    // The cut is at the last dot, and only if it comes after the last separator, be it a slash or
    // a backslash. "/cards/v1.2/card" therefore stays whole, and "archive.tar.gz" loses just
    // ".gz".
    const std::pair<const char*, const char*> cases[] = {
        {"/cards/v1.2/card", "/cards/v1.2/card"},
        {"/cards/v1.2/card.bnl", "/cards/v1.2/card"},
        {"card.bnl", "card"},
        {"card", "card"},
        {"/a/archive.tar.gz", "/a/archive.tar"},
        {"C:\\v1.2\\card", "C:\\v1.2\\card"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(RUtils::RemoveExtension(QString::fromUtf8(path)), QString::fromUtf8(expected)) << path;
    }
}

TEST(DesignerUtilitiesTest, TextAndNumberTests)
{
    // The result is a whole number: 150.4 comes back as 150. Anything lower, negative values
    // included, is raised to 150.
    EXPECT_EQ(RUtils::AtLeast150(149.6), 150);
    EXPECT_EQ(RUtils::AtLeast150(150.4), 150);
    EXPECT_EQ(RUtils::AtLeast150(151), 151);
    EXPECT_EQ(RUtils::AtLeast150(-20000), 150);
    EXPECT_TRUE(RUtils::ContainsText(QStringLiteral("LOBBRIX - RECEPTION"), QStringLiteral("Lobbrix")));
    EXPECT_FALSE(RUtils::ContainsText(QStringLiteral("Brinlay"), QStringLiteral("Lobbrix")));
    for (const char* white : {"\r", "\n", "\t", " "}) {
        EXPECT_TRUE(RUtils::IsWhitespace(QLatin1Char(*white)));
    }
    EXPECT_FALSE(RUtils::IsWhitespace(QLatin1Char('x')));
    EXPECT_TRUE(Utils::IsDigitChar(QStringLiteral("7")));
    EXPECT_FALSE(Utils::IsDigitChar(QStringLiteral("a")));
    EXPECT_TRUE(Utils::IsLetterChar(QStringLiteral("Q")));
    // "[" comes directly after "Z" in the character table, so this catches a letter range that
    // runs one too far.
    EXPECT_FALSE(Utils::IsLetterChar(QStringLiteral("[")));
    // The null is added as a QChar so that it sits inside the string's length; the text ends
    // before it and "cd" is dropped.
    EXPECT_EQ(Utils::TrimAtNull(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")), QStringLiteral("ab"));
    EXPECT_EQ(Utils::TrimAtNull(QStringLiteral("abc")), QStringLiteral("abc"));
    // Visual Basic's True is -1, so a test for 1 alone would fail here.
    EXPECT_TRUE(Utils::CheckValueToBool(-1));
    EXPECT_FALSE(Utils::CheckValueToBool(0));
}

TEST(DesignerUtilitiesTest, FileExistsOnlyForFiles)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("a.bnl"));
    // The temporary QFile closes at the end of the statement and leaves an empty file behind, so a
    // file of no bytes still counts as existing.
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_TRUE(Utils::FileExists(file));
    EXPECT_FALSE(Utils::FileExists(folder.path()));
    EXPECT_FALSE(Utils::FileExists(QString()));
    EXPECT_FALSE(Utils::FileExists(folder.filePath(QStringLiteral("missing.bnl"))));
}

TEST(DesignerUtilitiesTest, WindowPositionRaisesSizesAndMaximisesAnyStoredState)
{
    SettingsSandbox sandbox(QStringLiteral("Brinlay"));
    const QRect current(100, 200, 9000, 6000);
    // With nothing stored, the current rectangle comes back unchanged.
    EXPECT_EQ(Utils::ReadWindowPosition(QStringLiteral("Window"), current, 0).twips, current);

    // Top and Height are left unstored and come from the current rectangle, giving 200 and 6000.
    // The width of 200 is raised to 1000, while the negative left edge is kept as stored.
    Registry::SaveLong(QStringLiteral("Window"), QStringLiteral("Width"), Variant(200));
    Registry::SaveLong(QStringLiteral("Window"), QStringLiteral("Left"), Variant(-300));
    Registry::SaveLong(QStringLiteral("Window"), QStringLiteral("WindowState"), Variant(1));
    const Utils::WindowPosition position = Utils::ReadWindowPosition(QStringLiteral("Window"), current, 0);
    EXPECT_EQ(position.twips, QRect(-300, 200, 1000, 6000));
    EXPECT_TRUE(position.maximised);
}

} // namespace
