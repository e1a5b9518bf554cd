// The diary's bitmaps beside the program, in Graphics/Diary/: the tiles' priority backgrounds
// (p, ph, phs and phhs followed by the priority), the fallback picture p1.bmp, the default header
// picture, the month arrows and the title strip. Each file is read once per run; a file that is
// missing or unreadable is reported once ("Img not found") and then answers an empty picture.
#pragma once

#include <QImage>
#include <QString>

namespace DiaryGraphics {

inline const QString DefaultHeader = QStringLiteral("DiaryHeader.bmp");
inline const QString Fallback = QStringLiteral("p1.bmp");

QString Folder();
const QImage& Picture(const QString& fileName);
// Forgets the pictures read (tests that change the program folder).
void Forget();

} // namespace DiaryGraphics
