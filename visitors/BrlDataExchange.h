// The pass fields that the main program answers when there is no visit: from the visitor and the
// member of staff the main screen shows, or the one shown last, with made-up sample values before
// anybody has been shown. The layout engine's host and the designer's requests ask it.
#pragma once

#include "layout/DefaultEngineHost.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class RecordSet;

class BrlDataExchange
{
public:
    // The ids of the visitor and the member of staff on the main screen, 0 when none.
    using IdSource = std::function<qint32()>;

    BrlDataExchange(IdSource visitorId, IdSource staffId);

    // True with the field's value for a field of the table (the name in any letter case); False
    // and an empty text for any other name.
    bool GetFieldValue(const QString& name, QString& value);

    QString GetVisitorField(const QString& column, const QString& defaultText);
    QString GetStaffField(const QString& column, const QString& defaultText);

private:
    struct Kept
    {
        std::shared_ptr<RecordSet> record;
        qint32 id = 0;
    };
    QString FieldOf(Kept& kept, qint32 current, bool visitor, const QString& column, const QString& defaultText);

    IdSource m_visitorId;
    IdSource m_staffId;
    Kept m_visitor;
    Kept m_staff;
};

// The engine host of the main program: its pass fields come from BrlDataExchange.
class LobbrixEngineHost : public DefaultEngineHost
{
public:
    LobbrixEngineHost(BrlDataExchange::IdSource visitorId, BrlDataExchange::IdSource staffId)
        : m_exchange(std::move(visitorId), std::move(staffId))
    {}

    bool GetFieldValue(const QString& name, QString& value) override { return m_exchange.GetFieldValue(name, value); }

private:
    BrlDataExchange m_exchange;
};
