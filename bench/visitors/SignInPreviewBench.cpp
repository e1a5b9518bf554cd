// The sign-in window's preview redrawn when the operator chooses a visitor type: the layout read
// from its file, the visit's records opened, side 1 drawn at three times the preview box and
// resampled. Two types with different layouts alternate, as an operator trying types does.
#include "bench/BenchDeskDatabase.h"
#include "database/DatabaseConnection.h"
#include "database/EventData.h"
#include "database/LbxDatabase.h"
#include "foundation/ProgramValues.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BoxElement.h"
#include "rendering/RenderingElementKinds.h"
#include "rendering/TextElement.h"
#include "visitors/DoLoginModel.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/VisitorType.h"
#include "visitors/VisitorTypeTable.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

void Place(Element& element, double x, double y, double width, double height)
{
    CommonAttrbutes& attribs = *element.Element_Attribs();
    attribs.SetX(x);
    attribs.SetY(y);
    attribs.SetWidthValue(width);
    attribs.SetHeightValue(height);
    attribs.SetSide(1);
}

// A pass like a site's: a coloured band, the name, company and host, the expiry and the code.
void WritePass(const QString& path, qint32 band)
{
    Layout layout;
    auto box = std::make_shared<BoxElement>();
    Place(*box, 0, 0, 85.6, 12);
    box->Element_Attribs()->SetFillColour(band);
    layout.AddElement(box);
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

class SignInBench
{
public:
    SignInBench() : m_desk([] { MakeBenchApplication<QGuiApplication>("visitors_bench"); })
    {
        RenderingElementKinds::Install();
        ProgramValues::SetProgramFolder(m_desk.Folder() + u'/');
        LobbrixState::Program().SetSiteCode(1);
        LbxBASADO::ReadLocations();
        for (const auto& [file, band] : {std::pair{"contractor.bnl", 0x0000C0}, std::pair{"guest.bnl", 0x00A000}}) {
            WritePass(m_desk.FilePath(QString::fromLatin1(file)), band);
            VisitorType type;
            type.Name = QString::fromLatin1(file).section(u'.', 0, 0);
            type.ValidFor = 1;
            type.SetFilename(QString::fromLatin1(file));
            type.Save(-1);
        }
        VisitorTypeTable::Program().Read();
        DatabaseConnection& db = *LbxDatabase::Instance().dbConn();
        const qint32 visitor = db.ExecuteText(QStringLiteral("INSERT INTO Visitor (Name, Company) VALUES "
                                                             "('Smith!John', 'Acme') RETURNING Id"),
                                              {})
                                   ->Field(0)
                                   .ToLong();
        const qint32 host =
            db.ExecuteText(QStringLiteral("INSERT INTO Staff (Name, Dept) VALUES ('Jones!Mary', 'Sales') RETURNING Id"),
                           {})
                ->Field(0)
                .ToLong();
        m_visit.Init(visitor, host);
        m_model.SetPreviewSize(QSize(340, 215));
        if (!m_model.Open(m_visit) || m_model.Types().size() != 2)
            qFatal("The sign-in window could not be opened: %s", qPrintable(m_desk.Messages().Shown()));
    }

    ~SignInBench() { LbxDatabase::Instance().Shutdown(); }

    DoLoginModel& Model() { return m_model; }

private:
    BenchDeskDatabase m_desk;
    EventData m_visit;
    DoLoginModel m_model;
};

void BM_PreviewRedrawOnTypeChoice(benchmark::State& state)
{
    static SignInBench bench;
    int type = 0;
    for (auto _ : state) {
        bench.Model().ChooseType(type);
        benchmark::DoNotOptimize(bench.Model().Preview());
        type = 1 - type;
    }
    if (bench.Model().PreviewProblemVisible())
        state.SkipWithError("the preview could not be drawn");
}
BENCHMARK(BM_PreviewRedrawOnTypeChoice)->Unit(benchmark::kMillisecond);

} // namespace
