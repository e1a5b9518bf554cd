/*
 * Keeps the visitor types in a fixed array of which only the first m_count entries count. Read
 * refills it from the database and makes sure the built-in type is among them; Find searches it by
 * id, and CopyFor builds on Find to give a visitor its own copy. Callers of Items and Find get the
 * table's own entries, which the next Read overwrites in place.
 */
#include "visitors/VisitorTypeTable.h"

#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"

VisitorTypeTable& VisitorTypeTable::Program()
{
    static VisitorTypeTable table;
    return table;
}

void VisitorTypeTable::Read()
{
    // Emptying comes before the query, so a throw below cannot leave the old types in use.
    m_count = 0;
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().CreateQueryNoArgs(QStringLiteral("GetVisitorTypes"));
    if (!rs)
        throw LbxError(LbxError::ObjectNotSet);
    bool tooMany = false;
    for (; !rs->AtEnd(); rs->MoveNext()) {
        if (m_count >= Capacity) {
            tooMany = true;
            continue;
        }
        VisitorType type;
        type.InitFromRS(rs.get());
        m_items[m_count] = type;
        ++m_count;
    }
    rs->Close();
    if (tooMany) {
        Notifier::Current().Show(Notifier::Kind::Info, QStringLiteral("Lobbrix"),
                                 QStringLiteral("You have more than the maximum number of visitor types.\r\n\r\n"
                                                "Please delete some to continue."));
    }
    // With 64 stored types and none of id 0, index is 63 and the 64th type is replaced; with 10,
    // the built-in type becomes the 11th.
    if (!Find(BuiltInId)) {
        // A full table gives up its last stored type for the built-in one.
        const int index = m_count < Capacity ? m_count++ : Capacity - 1;
        m_items[index] = BuiltIn();
    }
}

VisitorType VisitorTypeTable::BuiltIn()
{
    VisitorType visitor;
    visitor.Id = BuiltInId;
    visitor.Name = QStringLiteral("Visitor");
    visitor.SetFilename(QStringLiteral("lbx.bnl"));
    visitor.ValidFor = 1;
    return visitor;
}

VisitorType& VisitorTypeTable::Items(int index)
{
    if (index < 1 || index > m_count)
        throw LbxError(LbxError::SubscriptOutOfRange);
    return m_items[index - 1];
}

VisitorType* VisitorTypeTable::Find(qint16 id)
{
    for (int i = 0; i < m_count; ++i) {
        if (m_items[i].Id == id)
            return &m_items[i];
    }
    return nullptr;
}

// The last branch serves a table that was never read, or whose reading an exception cut short
// before the built-in type was put in.
VisitorType VisitorTypeTable::CopyFor(qint16 id)
{
    VisitorType copy;
    if (const VisitorType* found = Find(id))
        copy.Copy(*found);
    else if (const VisitorType* builtIn = Find(BuiltInId))
        copy.Copy(*builtIn);
    else
        copy = BuiltIn();
    return copy;
}
