// Parsing a catalogue of 5,000 products in 50 categories, each with two options of three values,
// into the catalogue model, as the shop does at every opening.
#include "consumables/ConsumablesCategory.h"

#include <benchmark/benchmark.h>

namespace {

// ParseCatalogue checks the loaded list against this number, and CatalogueText builds from it, so
// both follow a change here.
constexpr int Categories = 50;
constexpr int ProductsPerCategory = 100;

// Builds the XML by appending. The product number runs on across categories, so product 3 of
// category 2 has id 203 and ids go from 0 to 4999 without repeats.
QString CatalogueText()
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><products>");
    int id = 0;
    for (int category = 0; category < Categories; ++category) {
        text += QStringLiteral("<category name=\"Category %1\">").arg(category);
        for (int product = 0; product < ProductsPerCategory; ++product, ++id) {
            // The first arg fills every %1 and the second fills %2. Id 95 gives RIB-95 and 10 + 95
            // % 90 = 15, a price of 15.99; prices stay between 10.99 and 99.99.
            text += QStringLiteral("<product id=\"%1\"><name>Ribbon %1</name><description><![CDATA[<p>A ribbon for "
                                   "card printers, <b>%1</b> prints.</p>]]></description><SKU>RIB-%1</SKU>"
                                   "<image>https://shop.invalid/images/r%1.jpg</image><baseprice>%2.99</baseprice>")
                        .arg(id)
                        .arg(10 + id % 90);
            // Option and value ids start again at 0 in each product, so they are unique only
            // within their parent.
            for (int option = 0; option < 2; ++option) {
                text += QStringLiteral("<option id=\"%1\"><name>Option %1</name>").arg(option);
                for (int value = 0; value < 3; ++value) {
                    // The three values cost 0.5, 1.5 and 2.5 with the signs +, - and +, so both
                    // kinds of adjustment are parsed.
                    text += QStringLiteral("<value id=\"%1\"><name>Value %1</name><price>%2.5</price>"
                                           "<adjustment>%3</adjustment></value>")
                                .arg(value)
                                .arg(value)
                                .arg(value % 2 == 0 ? u'+' : u'-');
                }
                text += QStringLiteral("</option>");
            }
            text += QStringLiteral("</product>");
        }
        text += QStringLiteral("</category>");
    }
    return text + QStringLiteral("</products>");
}

void ParseCatalogue(benchmark::State& state)
{
    // The text is made once, outside the timed loop. Each iteration fills a new list and destroys
    // it, so the time includes freeing the model.
    const QString text = CatalogueText();
    for (auto _ : state) {
        Consumables::ConsumablesCategoryList catalogue;
        // Count is compared with the 50 categories, not with the 5,000 products.
        if (!catalogue.LoadFromXML(text) || catalogue.Count() != Categories)
            state.SkipWithError("the catalogue did not load");
        benchmark::DoNotOptimize(catalogue);
    }
    state.counters["products"] = Categories * ProductsPerCategory;
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(ParseCatalogue)->Unit(benchmark::kMillisecond);

} // namespace
