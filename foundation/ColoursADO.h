// The program-wide table of named colours that the colour picker lists and the designer names
// element colours by, and the three accent colours of the main screen's warnings and diary lists.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ColoursADO {

// When the table is empty: sets the accent colours and fills the table with the 225 named
// colours. Afterwards nothing.
void InitNamedColours();

// Appends an entry (NamedColourTable::Add).
void AddNamedColour(const QString& name, qint32 colour);
// The entry of a slot from 0 to 300; throws LbxError (subscript out of range) outside.
void GetNamedColour(int index, QString& name, qint32& colour);
qint16 NamedColourCount();

// 0 until InitNamedColours runs.
qint32 AccentRed();
qint32 AccentBlue();
qint32 AccentPaleBlue();

} // namespace ColoursADO
