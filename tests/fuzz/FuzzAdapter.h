// The host that the expression harnesses evaluate against: the expression tests' table adapter,
// filled with fields of each kind a card shows (texts, numbers, a date, an empty field, values that
// are expressions, ones that refer to themselves) and an object with a nested object for the dot
// notation. Host functions answer with their arguments, so that their values flow on.
#pragma once

#include "expressions/ExpressionTestSupport.h"
#include "foundation/DateSerial.h"

#include <QDate>

namespace FuzzSupport {

class Badge : public ExpressionObject
{
public:
    QString ExpressionObject_TypeName() override { return QStringLiteral("Badge"); }
    Variant ExpressionObject_GetProperty(const QString& name) override
    {
        return name.compare(QStringLiteral("Number"), Qt::CaseInsensitive) == 0 ? Variant(qint32(42)) : Variant();
    }
};

class Visit : public ExpressionObject
{
public:
    QString ExpressionObject_TypeName() override { return QStringLiteral("Visit"); }
    Variant ExpressionObject_GetProperty(const QString& name) override
    {
        return name.compare(QStringLiteral("Host"), Qt::CaseInsensitive) == 0 ? Variant("Jones") : Variant();
    }
    ExpressionObject* ExpressionObject_GetExpressionObject(const QString& name) override
    {
        return name.compare(QStringLiteral("Badge"), Qt::CaseInsensitive) == 0 ? &m_badge : nullptr;
    }

private:
    Badge m_badge;
};

class FieldAdapter : public ExpressionTestSupport::MapAdapter
{
public:
    FieldAdapter()
    {
        Set("NAME", "ABC");
        Set("Visitor Name", "Mr John Smith");
        Set("CODE", "a\\nb");
        Set("BRACKETS", "x[1+1]");
        Set("SUM", "[1+2]");
        Set("BAD", "[1/0]");
        Set("SELF", "[SELF]");
        Set("LOOP", "[Len(LOOP)]");
        Set("NOTHING", Variant::Null());
        Set("EMPTY", "");
        Set("COUNT", Variant(qint32(12)));
        Set("PRICE", Variant(2.5));
        Set("Expiry", Variant::FromDate(DateSerial::FromDateAndTime(QDate(2024, 3, 5), QTime(14, 30))));
        SetObject("Visit", &m_visit);
    }

    bool ExpressionAdapter_IsVariableEmpty(const QString& name) override
    {
        return name == QStringLiteral("EMPTY") || name == QStringLiteral("NOTHING");
    }
    Variant ExpressionAdapter_ProcessFunction(int, const Variant& args) override { return args; }

private:
    Visit m_visit;
};

} // namespace FuzzSupport
