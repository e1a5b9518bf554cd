// The designer's small helpers for texts, files, colours and window placement, in the modules the
// windows and dialogs share: plain functions without state.
#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>

namespace Utils {

// The text up to its first NUL character; the whole text when it has none.
QString TrimAtNull(const QString& text);
// True for any non-zero check-box value.
bool CheckValueToBool(qint32 value);
// False for an empty path, a folder or on any error; True for a normal file.
bool FileExists(const QString& path);
// One-character tests in binary text order: "0" to "9"; "a" to "z" after lower-casing.
bool IsDigitChar(const QString& text);
bool IsLetterChar(const QString& text);

// A window's stored placement: the rectangle in twips and whether it opens maximised.
struct WindowPosition
{
    QRect twips;
    bool maximised = false;
};
// Reads "WindowState", "Left", "Top", "Width" and "Height" of the section, the current values
// standing in for missing ones; width and height are at least 1000 twips, and any state other
// than 0 (a stored minimised state too) opens the window maximised.
WindowPosition ReadWindowPosition(const QString& section, const QRect& currentTwips, qint32 currentState);

} // namespace Utils

namespace Loader {

// By the extension of the file-name part, letter case ignored: "bnl", "bnt" or "ccl".
bool IsCardFile(const QString& path);
// "bmp", "gif", "jpg", "jpeg", "png" or "tif": the kinds the picture dialog offers.
bool IsPictureFile(const QString& path);

} // namespace Loader

namespace Colours {

// "(Transparent)" for -1 and the button-face colour; a colour of the named table (first match)
// as its name, " (#", its code and ")"; any other as "#" and its code.
QString ColourToText(qint32 colour);
// The colour's code as the web writes it: red, green and blue, two upper-case hexadecimal digits
// each (the stored colour holds them the other way round); a system colour's number as it is.
QString ColourCode(qint32 colour);

} // namespace Colours

namespace RUtils {

// CR, LF, TAB or a space.
bool IsWhitespace(QChar character);
// The part occurs in the text, letter case ignored.
bool ContainsText(const QString& text, const QString& part);
// The value as a whole number, or 150 when the value is below 150.
qint16 AtLeast150(double value);
// The path before the last "." of its file-name part; the whole path when that part has none. A
// dot in a folder name never counts, so the result stays inside the path's own folder.
QString RemoveExtension(const QString& path);

} // namespace RUtils

namespace API {

// The user's documents folder without a trailing separator; empty when the desktop names none.
QString GetMyDocumentsPath();

} // namespace API
