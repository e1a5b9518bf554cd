// Owner of one font for a Surface, made from a font description (LogFont): the face (with the
// Linux substitutes of the common Windows faces), pixel height, average character width, weight,
// styles, quality and the escapement by which text in it is turned. Selected into a surface as a
// pen is (see GDIPen).
#pragma once

#include "rendering/LogFont.h"

#include <QFont>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class Surface;

// A font as a surface holds it selected: the face and the angle of its text.
struct DeviceFont
{
    QFont m_font;
    // Tenths of a degree, counter-clockwise.
    qint32 m_escapement = 0;
};

class GDIFont : public std::enable_shared_from_this<GDIFont>
{
public:
    GDIFont() = default;
    ~GDIFont();
    GDIFont(const GDIFont&) = delete;
    GDIFont& operator=(const GDIFont&) = delete;

    qint32 Handle() const { return m_handle; }
    const DeviceFont& Font() const { return m_font; }

    std::optional<DeviceFont> Use(Surface& surface);
    // The face name of the font selected in the surface; "Unknown" when the wrapper holds no
    // font (the surface is not asked).
    QString GetFontName(Surface& surface) const;

    // Replaces any font the wrapper holds with one made from the description.
    void CreateFromLogFont(const LogFont& logFont);
    // Releases the font from the surface it was last used on, makes the new one and selects it
    // there again. The wrapper must be held by a shared pointer; throws LbxError (object not set)
    // when it was never used on a surface that still exists.
    void ReplaceFont(const LogFont& logFont);
    // The description the font was made from.
    void GetLogFont(LogFont& logFont) const { logFont = m_logFont; }

    // The font the description asks for.
    static QFont MakeFont(const LogFont& logFont);

private:
    void DeleteHandle();

    qint32 m_handle = 0;
    DeviceFont m_font;
    LogFont m_logFont;
    std::weak_ptr<Surface*> m_surface;
};
