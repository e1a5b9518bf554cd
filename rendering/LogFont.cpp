#include "rendering/LogFont.h"

#include "foundation/Windows1252.h"

void LogFont::SetFaceName(const QString& name)
{
    // The record holds 32 bytes and always keeps its last one for the terminating zero.
    m_faceName = Windows1252::Decode(Windows1252::Encode(name).left(FaceNameLength - 1));
}
