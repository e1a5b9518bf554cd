// The front-desk benchmarks' common ground: an SQLite desk database with one location, two
// visitor types whose passes (a coloured band, the name, company and host, the expiry and the
// code) are in the program folder, a visitor "Smith!John" of Acme and a host "Jones!Mary" of
// Sales. The application object is a widget application, since some benchmarks open windows.
#pragma once

#include "bench/BenchDeskDatabase.h"
#include "database/DatabaseConnection.h"
#include "database/LbxDatabase.h"
#include "foundation/ProgramValues.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BoxElement.h"
#include "rendering/RenderingElementKinds.h"
#include "rendering/TextElement.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/VisitorType.h"
#include "visitors/VisitorTypeTable.h"

#include <QApplication>
#include <utility>

// Building one fills program-wide state: the program folder, the site code, the visitor type table
// and the database instance. A second desk alive at the same time would overwrite the first one's
// settings, so a benchmark keeps a single one.
class SignInDesk
{
public:
    SignInDesk() : m_desk([] { MakeBenchApplication<QApplication>("visitors_bench"); })
    {
        RenderingElementKinds::Install();
        ProgramValues::SetProgramFolder(m_desk.Folder() + u'/');
        LobbrixState::Program().SetSiteCode(1);
        LbxBASADO::ReadLocations();
        // Each pass file is written into the desk's folder and then named in a type that is saved.
        // The type's name is the file name up to the dot, such as "contractor".
        for (const auto& [file, band] : {std::pair{"contractor.bnl", 0x0000C0}, std::pair{"guest.bnl", 0x00A000}}) {
            WritePass(m_desk.FilePath(QString::fromLatin1(file)), band);
            VisitorType type;
            type.Name = QString::fromLatin1(file).section(u'.', 0, 0);
            type.ValidFor = 1;
            type.SetFilename(QString::fromLatin1(file));
            type.Save(-1);
            // Read after Save and overwritten in each round, so the guest type remains and is the
            // one the visitor gets.
            m_lastType = type.Id;
        }
        // Comes after the loop, so that the table read from the database includes both new types.
        VisitorTypeTable::Program().Read();
        DatabaseConnection& db = *LbxDatabase::Instance().dbConn();
        // RETURNING hands back the new row's key from the INSERT itself, without a second query.
        m_visitor = db.ExecuteText(QStringLiteral("INSERT INTO Visitor (Name, Company, Type) VALUES "
                                                  "('Smith!John', 'Acme', ?) RETURNING Id"),
                                   {qint32(m_lastType)})
                        ->Field(0)
                        .ToLong();
        m_host = db.ExecuteText(
                       QStringLiteral("INSERT INTO Staff (Name, Dept) VALUES ('Jones!Mary', 'Sales') RETURNING Id"), {})
                     ->Field(0)
                     .ToLong();
    }

    // The body runs before the members are destroyed, so the database is shut down while m_desk
    // still exists.
    ~SignInDesk() { LbxDatabase::Instance().Shutdown(); }

    qint32 Visitor() const { return m_visitor; }
    qint32 Host() const { return m_host; }
    const BenchDeskDatabase& Desk() const { return m_desk; }

private:
    // Sets an element's position and size and puts it on side 1, the side that the preview
    // benchmark draws.
    static void Place(Element& element, double x, double y, double width, double height)
    {
        CommonAttrbutes& attribs = *element.Element_Attribs();
        attribs.SetX(x);
        attribs.SetY(y);
        attribs.SetWidthValue(width);
        attribs.SetHeightValue(height);
        attribs.SetSide(1);
    }

    // The elements are stacked without overlap: the band ends at 12, the four texts start at 15,
    // 22, 29 and 36 and end at 43, and the barcode takes 44 to 53.
    static void WritePass(const QString& path, qint32 band)
    {
        Layout layout;
        auto box = std::make_shared<BoxElement>();
        Place(*box, 0, 0, 85.6, 12);
        box->Element_Attribs()->SetFillColour(band);
        layout.AddElement(box);
        // The bracketed names are saved as they stand; the layout file holds no visitor's data.
        const char* texts[] = {"[NAME]", "[COMPANY]", "Visiting [STAFFNAME]", "Expires [EXPIRYDATE]"};
        double y = 15;
        for (const char* text : texts) {
            auto element = std::make_shared<TextElement>();
            Place(*element, 5, y, 75, 7);
            element->Text().SetText(QString::fromLatin1(text));
            layout.AddElement(element);
            y += 7;
        }
        auto barcode = std::make_shared<BarcodeElement>();
        Place(*barcode, 5, 44, 75, 9);
        barcode->Text().SetText(QStringLiteral("[TRANSACTIONSWIPE]"));
        barcode->Barcode().SetCodeType(9);
        layout.AddElement(barcode);
        layout.SaveTo(path);
    }

    // Declared first, so it is built before the constructor's body uses the database and is
    // destroyed last.
    BenchDeskDatabase m_desk;
    qint32 m_visitor = 0;
    qint32 m_host = 0;
    qint16 m_lastType = 0;
};
