// Expands a typical pass field text, as the designer and the sign-in preview do for every field on
// every keystroke: about ten fields, two functions and one date format. The date comes either
// from the clock or, as a text, from a host field that has to be read as a date first.
#include "expressions/ExpressionAdapter.h"
#include "expressions/LoaderFieldText.h"
#include "expressions/Tokens.h"
#include "foundation/RegionalSettings.h"

#include <QHash>
#include <QLocale>
#include <benchmark/benchmark.h>

namespace {

class VisitAdapter : public ExpressionAdapter
{
public:
    VisitAdapter()
    {
        m_fields.insert(QStringLiteral("Title"), QStringLiteral("Mr"));
        m_fields.insert(QStringLiteral("VisitorName"), QStringLiteral("Smith!John"));
        m_fields.insert(QStringLiteral("Company"), QStringLiteral("Harbour Freight Ltd"));
        m_fields.insert(QStringLiteral("Host Name"), QStringLiteral("Jones!Mary"));
        m_fields.insert(QStringLiteral("Location"), QStringLiteral("Reception B"));
        m_fields.insert(QStringLiteral("BadgeNumber"), QStringLiteral("004711"));
        m_fields.insert(QStringLiteral("VisitorType"), QStringLiteral("CONTRACTOR"));
        m_fields.insert(QStringLiteral("CarReg"), QStringLiteral("AB12 CDE"));
        m_fields.insert(QStringLiteral("VisitDate"), QStringLiteral("05/03/2025 09:30"));
    }

    bool ExpressionAdapter_DoesVariableExist(const QString& name) override { return m_fields.contains(name); }
    Variant ExpressionAdapter_GetVariableValue(const QString& name) override { return m_fields.value(name); }

private:
    QHash<QString, Variant> m_fields;
};

QString PassText(const QString& date)
{
    return QStringLiteral("[Title] [ForeName(VisitorName)] [SurName(VisitorName)]\\n"
                          "[Company]\\n"
                          "Visiting: [Host Name] at [Location]\\n"
                          "Badge [BadgeNumber] \\d [VisitorType]\\n"
                          "Valid: [Format(%1, \"ddd dd mmm yyyy\")]\\n"
                          "Car: [CarReg]")
        .arg(date);
}

void Expand(benchmark::State& state, const QString& text)
{
    RegionalSettings::SetCurrent(QLocale(QLocale::English, QLocale::UnitedKingdom));
    Tokens::InitTokens();
    VisitAdapter adapter;
    for (auto _ : state) {
        QString expanded = Loader::ExpandFieldText(text, &adapter, true, false);
        benchmark::DoNotOptimize(expanded);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(Loader::ExpandFieldText(text, &adapter, true, false).replace(u'\n', u'|').toStdString());
    RegionalSettings::ResetToSystem();
}

void ExpandPassFieldText(benchmark::State& state)
{
    Expand(state, PassText(QStringLiteral("Now()")));
}

void ExpandPassFieldTextWithDateField(benchmark::State& state)
{
    Expand(state, PassText(QStringLiteral("VisitDate")));
}

} // namespace

BENCHMARK(ExpandPassFieldText);
BENCHMARK(ExpandPassFieldTextWithDateField);

BENCHMARK_MAIN();
