#include "foundation/ProgramValues.h"
#include "foundation/UTILBranding.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs ReadOEMInfo on a program folder that holds the given branding file, or none.
class BrandingFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedFolder = ProgramValues::ProgramFolder();
        ProgramValues::SetProgramFolder(m_folder.path());
        UTIL::ReadOEMInfo();
        m_defaultName = UTIL::OEMName();
        m_defaultWebSite = UTIL::OEMWebSite();
    }
    void TearDown() override { ProgramValues::SetProgramFolder(m_savedFolder); }

    void Read(const QByteArray& contents)
    {
        QFile file(m_folder.filePath(QStringLiteral("OEM.inf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        file.close();
        UTIL::ReadOEMInfo();
    }

    QTemporaryDir m_folder;
    QString m_savedFolder;
    QString m_defaultName;
    QString m_defaultWebSite;
};

} // namespace

TEST_F(BrandingFile, WithoutTheFileTheBuiltInDefaultsStand)
{
    EXPECT_FALSE(m_defaultName.isEmpty());
    EXPECT_TRUE(m_defaultWebSite.startsWith(QStringLiteral("http")));
}

TEST_F(BrandingFile, KeysAndValuesInTheirForms)
{
    struct Case
    {
        const char* contents;
        const char* name;    // nullptr: the built-in one
        const char* webSite; // nullptr: the built-in one
    };
    const Case cases[] = {
        {"oemname:Acme Passes\r\noemwebsite:www.acme.example\r\n", "Acme Passes", "http://www.acme.example"},
        {"  OEMNAME:  Acme  \nOEMWEBSITE:WWW.ACME.EXAMPLE/Shop/Item?Id=AbC\n", "Acme",
         "http://www.acme.example/Shop/Item?Id=AbC"},
        {"oemwebsite:HTTPS://Shop.Acme.Example/Cards", nullptr, "https://shop.acme.example/Cards"},
        {"oemwebsite:http://User:Secret@Acme.Example:8080/X", nullptr, "http://User:Secret@acme.example:8080/X"},
        {"oemname : Spaced\noemwebsite:", nullptr, nullptr},
        {"oemname:First\roemname:Second\r", "Second", nullptr},
        {":oemname:x\nno colon here\nother:value\n", nullptr, nullptr},
        {"oemname:Caf\xe9 Cartes\n", "Café Cartes", nullptr},
    };
    for (const Case& c : cases) {
        Read(c.contents);
        EXPECT_EQ(UTIL::OEMName(), c.name ? QString::fromUtf8(c.name) : m_defaultName) << c.contents;
        EXPECT_EQ(UTIL::OEMWebSite(), c.webSite ? QString::fromUtf8(c.webSite) : m_defaultWebSite) << c.contents;
    }
}
