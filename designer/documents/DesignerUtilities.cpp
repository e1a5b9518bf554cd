/*
 * Small helpers shared by the designer: tests on files and text, the stored window position,
 * colour texts, and path and length helpers. They keep no state of their own; what they read comes
 * from their arguments, the registry, the file system or the table of named colours.
 */
#include "designer/documents/DesignerUtilities.h"

#include "foundation/ColoursADO.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/Registry.h"
#include "foundation/Variant.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The cast keeps the bit pattern, so this is a negative qint32 and compares directly with stored
// colour values.
constexpr qint32 ButtonFace = static_cast<qint32>(0x8000000F);

// Only the path's extension is lowered, so the candidates must be written in lower case.
bool ExtensionIn(const QString& path, std::initializer_list<const char*> extensions)
{
    const QString extension = RUtils::ExtensionOf(path).toLower();
    for (const char* candidate : extensions) {
        if (extension == QLatin1String(candidate)) {
            return true;
        }
    }
    return false;
}

} // namespace

namespace Utils {

// Text without a null character comes back unchanged; a null at the very start gives an empty
// text.
QString TrimAtNull(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

bool CheckValueToBool(qint32 value)
{
    return value != 0;
}

// A folder answers false, as does a path that has no local form.
bool FileExists(const QString& path)
{
    if (path.isEmpty()) {
        return false;
    }
    const std::optional<QString> local = RUtils::LocalFilePath(path);
    return local && QFileInfo(*local).isFile();
}

// Expects a single character, since whole strings are compared by order; an empty text sorts
// before "0" and fails.
bool IsDigitChar(const QString& text)
{
    return text >= QLatin1String("0") && text <= QLatin1String("9");
}

// Also for a single character. Only a to z count in either case; an accented letter such as é
// sorts after z and fails.
bool IsLetterChar(const QString& text)
{
    const QString lower = text.toLower();
    return lower >= QLatin1String("a") && lower <= QLatin1String("z");
}

// Each value missing from the section falls back to the window's current one. Width and height are
// then raised to at least 1000, so a stored width of 400 comes back as 1000.
WindowPosition ReadWindowPosition(const QString& section, const QRect& currentTwips, qint32 currentState)
{
    const qint32 state = Registry::GetLong(section, QStringLiteral("WindowState"), currentState);
    const qint32 left = Registry::GetLong(section, QStringLiteral("Left"), currentTwips.left());
    const qint32 top = Registry::GetLong(section, QStringLiteral("Top"), currentTwips.top());
    const qint32 width = qMax(1000, Registry::GetLong(section, QStringLiteral("Width"), currentTwips.width()));
    const qint32 height = qMax(1000, Registry::GetLong(section, QStringLiteral("Height"), currentTwips.height()));
    return {QRect(left, top, width, height), state != 0};
}

} // namespace Utils

namespace Loader {

bool IsCardFile(const QString& path)
{
    return ExtensionIn(path, {"bnl", "bnt", "ccl"});
}

bool IsPictureFile(const QString& path)
{
    return ExtensionIn(path, {"bmp", "gif", "jpg", "jpeg", "png", "tif"});
}

} // namespace Loader

namespace Colours {

QString ColourToText(qint32 colour)
{
    if (colour == -1 || colour == ButtonFace) {
        return QStringLiteral("(Transparent)");
    }
    // Named colours count from 1, and the first match gives the name.
    for (int index = 1; index <= ColoursADO::NamedColourCount(); ++index) {
        QString name;
        qint32 named = 0;
        ColoursADO::GetNamedColour(index, name, named);
        if (named == colour) {
            return name + QStringLiteral(" (#") + ColourCode(colour) + QLatin1Char(')');
        }
    }
    return QLatin1Char('#') + ColourCode(colour);
}

// Red sits in the lowest byte, so the bytes are written from low to high: 255 gives FF0000, and
// 0x102030 gives 302010.
QString ColourCode(qint32 colour)
{
    // A system colour (high byte set) has no red, green and blue of its own.
    if ((static_cast<quint32>(colour) & 0xFF000000u) != 0) {
        return QString::number(static_cast<quint32>(colour), 16).toUpper();
    }
    const auto byte = [colour](int shift) {
        return QStringLiteral("%1").arg((colour >> shift) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    };
    return byte(0) + byte(8) + byte(16);
}

} // namespace Colours

namespace RUtils {

bool IsWhitespace(QChar character)
{
    return character == QLatin1Char('\r') || character == QLatin1Char('\n') || character == QLatin1Char('\t') ||
           character == QLatin1Char(' ');
}

bool ContainsText(const QString& text, const QString& part)
{
    return text.contains(part, Qt::CaseInsensitive);
}

// Negative values also give 150, which lets callers pass a plain difference of two edges.
qint16 AtLeast150(double value)
{
    if (value < 150) {
        return 150;
    }
    return static_cast<qint16>(RoundHalfEven(value));
}

QString RemoveExtension(const QString& path)
{
    QString folder;
    QString fileName;
    SplitPath(path, folder, fileName);
    // Only the last dot of the file name counts: card.old.bnl loses just .bnl, and a dot in a
    // folder name is ignored.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path : folder + fileName.left(dot);
}

} // namespace RUtils

namespace API {

QString GetMyDocumentsPath()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The size check keeps a lone "/" from being cut down to nothing.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

} // namespace API
