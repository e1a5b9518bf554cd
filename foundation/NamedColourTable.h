// A table of named colours in slots 1 to 300 (slot 0 exists and stays empty). Colours are
// 0x00BBGGRR values: red + 256 x green + 65536 x blue.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class NamedColourTable
{
public:
    static constexpr int Capacity = 300;

    NamedColourTable();

    qint16 Count() const { return m_count; }

    // Stores the entry in the next slot. A name with a comma is turned round: "Blue, Navy" is
    // stored as "Navy Blue" (the text after the comma less its first character, a space, the
    // text before it). Throws LbxError (subscript out of range) when all 300 slots are taken.
    void Add(const QString& name, qint32 colour);

    // The entry of a slot from 0 to 300 (an unused slot gives an empty name and 0). Throws
    // LbxError (subscript out of range) for any other index.
    void Get(int index, QString& name, qint32& colour) const;

    // Adds the program's 225 named colours in their order.
    void AddStandardColours();

    static qint32 RGB(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

private:
    struct Entry
    {
        QString name;
        qint32 colour = 0;
    };

    QList<Entry> m_entries;
    qint16 m_count = 0;
};
