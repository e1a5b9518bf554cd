// One diary entry: a titled item with a priority on a day, with a start and an end time as
// "hh:mm" texts. It loads itself by id or from a result row and saves and deletes itself through
// the diary's stored procedures; it shows nothing.
#pragma once

#include "database/RecordSet.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

class DiaryItemDetails
{
public:
    enum Priorities
    {
        High = 0,
        Medium = 1,
        Low = 2
    };
    static constexpr int TitleLength = 30;
    static constexpr int DescriptionLength = 1024;
    static constexpr int TimeLength = 10;

    // Not stored, on now, Low, from now until 30 minutes later.
    DiaryItemDetails();

    QString Title;
    QString Description;
    // Only the day is stored.
    QDateTime Period;
    qint32 Priority = Low;
    // Carried from the database and back unchanged.
    qint32 GroupId = -1;
    QString TimeFrom;
    QString TimeUntil;

    // -1 until stored.
    qint32 Id() const { return m_id; }

    // Loads the entry of that id; False (nothing shown) when it cannot be read.
    bool Init(qint32 id);
    // Copies the current row, without moving on; False and nothing changed when there is none.
    // A field that cannot be read ends it with False, the fields read before it kept.
    bool InitFromRS(const std::shared_ptr<RecordSet>& rs);
    // True when the database answered with an id of 1 or more, which becomes Id; a lower answer
    // is kept too. A database failure throws LbxError and leaves Id as it was. With a row version
    // the stored entry is written only while it is at that version, and a deleted one is not made
    // again: False, with Id kept.
    bool Save(std::optional<qint32> rowVersion = std::nullopt);
    // Throws LbxError when the database fails; True also when there was no row.
    bool Delete();

private:
    qint32 m_id = -1;
};
