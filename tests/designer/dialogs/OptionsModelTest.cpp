// The options dialog's model: what it shows from the settings, what OK stores and reads back,
// and the manifest file written once, byte for byte.
#include "designer/dialogs/OptionsModel.h"

#include "designer/documents/DesignerSettings.h"
#include "foundation/Registry.h"

#include "DesignerTestSupport.h"

#include <QFile>

namespace {

// Checks OptionsModel against three places: the DesignerSettings it is built from, the Registry,
// and a manifest file under the test's own folder. Edits go into the model with SetValue and Pick,
// and Store then carries them to the Registry and back into the settings. Questions and errors
// arrive at the fixture's notifier, whose answer has to be set before Press is called.
class OptionsModelTest : public DesignerTesting::DesignerFixture
{
protected:
    // An unreadable file and an empty one both give an empty array, so a caller that needs the
    // content must first check that it is not empty.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    DesignerSettings m_settings;
};

TEST_F(OptionsModelTest, ThePortListShowsTheStoredPortOrTheFirst)
{
    struct Case
    {
        qint32 stored; // 0: nothing stored
        int position;
    };
    // Ports 1 to 4 map to positions 0 to 3, for example a stored 3 shows position 2. The values 5
    // and -2 lie outside the list and fall back to the first entry, as does a missing value.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 2}, Case{4, 3}, Case{5, 0}, Case{-2, 0}}) {
        SCOPED_TRACE(c.stored);
        // Removes what the previous round stored; without this the "nothing stored" case would
        // depend on the order of the cases.
        Registry::DeleteValue(QStringLiteral("Printing"), QStringLiteral("PrinterCom"));
        if (c.stored != 0)
            Registry::SaveLong(QStringLiteral("Printing"), QStringLiteral("PrinterCom"), Variant(c.stored));
        const OptionsModel model(m_settings, PathIn("x.manifest"));
        EXPECT_EQ(model.Position("COMPort"), c.position);
        EXPECT_EQ(model.ControlNamed("COMPort").entries, QStringList({"COM1", "COM2", "COM3", "COM4"}));
    }
}

TEST_F(OptionsModelTest, OkStoresTheValuesAndReadsTheFoldersBack)
{
    // These starting values differ from the ones set below, so a value that Store fails to carry
    // over shows up as a mismatch.
    m_settings.UnitsMetric = true;
    m_settings.AutoSize = true;
    m_settings.TemplatesFolder = PathIn("old/");
    OptionsModel model(m_settings, PathIn("x.manifest"));
    EXPECT_TRUE(model.Value("UseMetric").toBool());
    EXPECT_EQ(model.Value("TemplDir").toString(), PathIn("old/"));
    // Nothing has been stored for this option here, so it starts switched off.
    EXPECT_FALSE(model.Value("ProtechnoEncodeCOM").toBool());

    model.SetValue("UseMetric", false);
    model.SetValue("AutoSize", false);
    model.SetValue("TemplDir", PathIn("templates"));
    model.SetValue("DesignDir", PathIn("designs"));
    model.SetValue("ProtechnoEncodeCOM", true);
    // Position 2 is the third port, which is why the stored number is expected to be 3.
    model.Pick("COMPort", 2);
    model.Store(m_settings);

    EXPECT_FALSE(m_settings.UnitsMetric);
    EXPECT_FALSE(m_settings.AutoSize);
    // The two copies differ on purpose: the Registry keeps the templates folder as typed, while
    // the settings hold it with a closing slash. The designs folder gets no slash in either place.
    EXPECT_EQ(m_settings.TemplatesFolder, PathIn("templates") + "/") << "read back with its separator";
    EXPECT_EQ(m_settings.DesignsFolder, PathIn("designs"));
    // The default passed here is the opposite of the expected value, so a value that was never
    // stored fails the check. The ProtechnoUsesCom check below does the same with false.
    EXPECT_FALSE(Registry::GetBool("General", "UnitsMetric", true));
    EXPECT_EQ(Registry::GetString("Locations", "Templates", QString()), PathIn("templates"));
    EXPECT_EQ(Registry::GetString("Locations", "Designs", QString()), PathIn("designs"));
    EXPECT_TRUE(Registry::GetBool("Printing", "ProtechnoUsesCom", false));
    EXPECT_EQ(Registry::GetLong("Printing", "PrinterCom", 0), 3);
    // The window fitting is never stored: the next start has it on again.
    EXPECT_EQ(Registry::GetString("General", "AutoSize", "none"), QStringLiteral("none"));
}

TEST_F(OptionsModelTest, TheManifestIsWrittenOnceAfterTheQuestion)
{
    const QString path = PathIn("brinlay.exe.manifest");
    OptionsModel model(m_settings, path);
    // The answer is set first because the question is asked and answered inside Press.
    m_notifier.SetAnswer(false);
    model.Press("MakeXPManifest");
    EXPECT_FALSE(QFile::exists(path)) << "No writes nothing";
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().at(0).title, QStringLiteral("Themes"));

    // Drops the first question, so that Shown below holds the text of the second press alone.
    m_notifier.Clear();
    m_notifier.SetAnswer(true);
    model.Press("MakeXPManifest");
    const QByteArray written = Read(path);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?> \r\n<assembly \r\n"));
    EXPECT_TRUE(written.contains("\r\n      name=\"Qor.Software.Brinlay Application\"\r\n   /> \r\n"));
    EXPECT_TRUE(written.contains("   <description>Brinlay Application XP manifest file</description>\r\n"));
    EXPECT_TRUE(written.contains("\r\n            publicKeyToken=\"6595b64144ccf1df\"\r\n         />\r\n"));
    EXPECT_TRUE(written.endsWith("   </dependency> \r\n</assembly>\r\n\r\n"));
    // Together the two counts show that each line feed belongs to a CR LF pair: 25 pairs and 25
    // line feeds leave none over.
    EXPECT_EQ(written.count("\r\n"), 25);
    EXPECT_EQ(written.count('\n'), 25) << "no bare line feeds";
    // The bytes on disk equal the generated text, so no line-end conversion may happen while the
    // file is written.
    EXPECT_EQ(written, OptionsModel::ManifestText(QStringLiteral("Brinlay Application")));
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Themes: This will create a Manifest file that your operating system "
                                                 "will use to apply styles and themes to Brinlay. Do you want to "
                                                 "continue?\nNote: The file created is called '") +
                                      path + "'. Delete this file if the styles and themes cause you a problem.");

    // The second time the file is there: refused, and the file is left as it is.
    QFile file(path);
    // The added text acts as a marker: if the file were written again, "kept" would be gone and
    // the last comparison with it would fail.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("kept");
    file.close();
    m_notifier.Clear();
    model.Press("MakeXPManifest");
    ASSERT_FALSE(m_notifier.Messages().empty());
    // Looks at the last message, so the check holds whether or not a question was shown before the
    // error.
    EXPECT_EQ(m_notifier.Messages().back().kind, Notifier::Kind::Error);
    EXPECT_EQ(m_notifier.Messages().back().title, QStringLiteral("Error"));
    EXPECT_TRUE(m_notifier.Messages().back().text.startsWith("Could not create a manifest file."));
    EXPECT_EQ(Read(path), written + "kept");
    // A missing folder is not created; the failure is reported as an empty string.
    EXPECT_EQ(OptionsModel::WriteXPManifest(PathIn("no/such/folder/x.manifest")), QString());
}

} // namespace
