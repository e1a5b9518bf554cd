/*
 * One colour table and three accent values serve the whole program, and InitNamedColours sets them
 * together.
 */
#include "foundation/ColoursADO.h"

#include "foundation/NamedColourTable.h"

namespace {

NamedColourTable& Table()
{
    // Built on the first call, so it exists whenever any function here needs it.
    static NamedColourTable table;
    return table;
}

qint32 g_accentRed = 0;
qint32 g_accentBlue = 0;
qint32 g_accentPaleBlue = 0;

} // namespace

namespace ColoursADO {

void InitNamedColours()
{
    // The count doubles as the "already done" mark, so an entry added earlier makes this return
    // with the accents still 0.
    if (Table().Count() != 0) {
        return;
    }
    g_accentRed = NamedColourTable::RGB(201, 0, 0);
    g_accentBlue = NamedColourTable::RGB(0, 97, 199);
    g_accentPaleBlue = NamedColourTable::RGB(166, 195, 253);
    Table().AddStandardColours();
}

void AddNamedColour(const QString& name, qint32 colour)
{
    Table().Add(name, colour);
}

void GetNamedColour(int index, QString& name, qint32& colour)
{
    Table().Get(index, name, colour);
}

qint16 NamedColourCount()
{
    return Table().Count();
}

qint32 AccentRed()
{
    return g_accentRed;
}

qint32 AccentBlue()
{
    return g_accentBlue;
}

qint32 AccentPaleBlue()
{
    return g_accentPaleBlue;
}

} // namespace ColoursADO
