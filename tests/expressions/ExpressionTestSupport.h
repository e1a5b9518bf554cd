// What the expression-language tests share: a host adapter that answers from a table of
// variables and objects, one-call evaluation, and a pinned regional setting.
#pragma once

#include "expressions/Expression.h"
#include "expressions/ExpressionAdapter.h"
#include "foundation/RegionalSettings.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <ostream>

// Lets test failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

namespace ExpressionTestSupport {

// Variables and objects by exact name; any other name is unknown to the host.
class MapAdapter : public ExpressionAdapter
{
public:
    void Set(const QString& name, const Variant& value) { m_variables.insert(name, value); }
    void SetObject(const QString& name, ExpressionObject* object) { m_objects.insert(name, object); }

    bool ExpressionAdapter_DoesVariableExist(const QString& name) override { return m_variables.contains(name); }
    Variant ExpressionAdapter_GetVariableValue(const QString& name) override { return m_variables.value(name); }
    ExpressionObject* ExpressionAdapter_GetExpressionObject(const QString& name) override
    {
        return m_objects.value(name, nullptr);
    }

private:
    QHash<QString, Variant> m_variables;
    QHash<QString, ExpressionObject*> m_objects;
};

// Objects for the dotted notation: a visit with a host and a badge, whose number is 42.
class Badge : public ExpressionObject
{
public:
    QString ExpressionObject_TypeName() override { return QStringLiteral("Badge"); }
    Variant ExpressionObject_GetProperty(const QString& name) override
    {
        return name == QStringLiteral("Number") ? Variant(qint32(42)) : Variant();
    }
};

class Visit : public ExpressionObject
{
public:
    QString ExpressionObject_TypeName() override { return QStringLiteral("Visit"); }
    Variant ExpressionObject_GetProperty(const QString& name) override
    {
        return name == QStringLiteral("Host") ? Variant("Jones") : Variant();
    }
    ExpressionObject* ExpressionObject_GetExpressionObject(const QString& name) override
    {
        return name == QStringLiteral("Badge") ? &m_badge : nullptr;
    }

private:
    Badge m_badge;
};

struct Outcome
{
    bool ok = false;
    Variant value;
    int position = 0; // where Calculate left the position
    QString Text() const { return value.ToText(); }
};

// Evaluates the whole text from its first character.
inline Outcome Evaluate(const QString& text, ExpressionAdapter* adapter = nullptr)
{
    Outcome outcome;
    Expression expression;
    outcome.position = 1;
    outcome.value = expression.Calculate(text, outcome.position, outcome.ok, adapter);
    return outcome;
}

// Holds a regional setting for the life of the object and goes back to the system's afterwards.
class PinnedLocale
{
public:
    explicit PinnedLocale(const QLocale& locale) { RegionalSettings::SetCurrent(locale); }
    ~PinnedLocale() { RegionalSettings::ResetToSystem(); }
    PinnedLocale(const PinnedLocale&) = delete;
    PinnedLocale& operator=(const PinnedLocale&) = delete;
};

inline QLocale BritishEnglish()
{
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}

inline QLocale German()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

} // namespace ExpressionTestSupport
