// Turning a picture file into a bitmap element's size and file: the natural size at 300 dots per
// inch, shrunk to fit the card, a reduced copy of a very large picture in the per-user cache, and
// the copy of a picture beside its design file.
#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

namespace PicturePlacement {

constexpr double DotsPerInch = 300;
constexpr double FitLimit = 1.2;
constexpr double ShrinkStep = 0.95;
// A picture of more pixels than this is drawn from a reduced copy.
constexpr qint64 LargePixels = 2000000;

// The pixel size in millimetres at 300 dots per inch.
QSizeF NaturalSize(const QSize& pixels);
// Shrinks the size by 0.95 steps, keeping its proportion, until it is within 1.2 times the card.
QSizeF FitToCard(QSizeF size, double cardWidth, double cardHeight);
// The reduced copy's pixels: each side divided by pixels / 2,000,000, halves to even; the size
// itself when the picture is not large.
QSize ReducedSize(const QSize& pixels);
// $XDG_DATA_HOME/Qor/Brinlay/ImageCache with its trailing separator.
QString CacheFolder();

struct Picture
{
    QSize pixels; // as stored in the file
    QString file; // the file to draw from: the picture or its cached reduced copy
    bool large = false;
};
// Reads the picture's size first, decodes it (reduced when large) and, for a large one, writes
// the reduced copy to the cache under the picture's name and a hash of its bytes. Nothing when
// the picture cannot be read or the copy cannot be written.
std::optional<Picture> Load(const QString& path);

// Puts the picture into the folder (with its trailing separator) and answers the file there: a
// file of the same name is reused only when its bytes are equal, otherwise the picture goes in
// under a free name. Nothing when the copy fails.
std::optional<QString> CopyBeside(const QString& source, const QString& folder);

} // namespace PicturePlacement
