// Reading back a pass layout that ships beside the programs: the file as the build writes it,
// the elements that crowd each other, the card drawn at 300 dpi through a host's adapter and
// compared with the same card whose field texts are replaced by the texts the test expects (the
// two must match pixel for pixel), the ink of the texts, the photo, and what zbarimg reads.
#pragma once

#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/Layout.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BoxElement.h"
#include "rendering/ImageElement.h"
#include "rendering/LayoutDrawing.h"
#include "rendering/Surface.h"
#include "rendering/TextElement.h"
#include "visitors/passes/DefaultPasses.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace ShippedPassDrawing {

constexpr double Dpi = 300;

// The layout as the build writes it beside the programs, written by the same generator into a
// folder of the test program's own: the programs' copies in the build folder change when they
// print, and the tests never read them.
inline QString Installed(const QString& file)
{
    static QTemporaryDir folder;
    static const bool written = [] {
        DefaultPasses::WriteAll(folder.path());
        return true;
    }();
    (void)written;
    return folder.filePath(file);
}

inline QRectF Box(Element& element)
{
    const CommonAttrbutes& attribs = *element.Element_Attribs();
    return QRectF(attribs.X(), attribs.Y(), attribs.Width(), attribs.Height());
}

// The front of the card on white at 300 dpi.
inline QImage Draw(Layout& layout)
{
    QImage card(qRound(layout.Width() * Dpi / 25.4), qRound(layout.Height() * Dpi / 25.4), QImage::Format_RGB32);
    card.fill(Qt::white);
    Surface surface;
    surface.Init(300, 300, 25.4, 25.4);
    surface.SetPictureBox(card);
    LayoutDrawing::DrawIntoSurface(layout, surface, 1);
    surface.Finished();
    return card;
}

// Replaces every text's and barcode's field text by the literal expected of it; returns the field
// texts that have no expectation, so that no text of the layout goes unchecked.
inline QStringList ReplaceByLiterals(Layout& layout, const QHash<QString, QString>& expected)
{
    QStringList unchecked;
    for (int position = 1; position <= layout.ElementCount(); ++position) {
        const std::shared_ptr<Element> element = layout.GetElement(position);
        TextAttributes* text = nullptr;
        if (auto* textElement = dynamic_cast<TextElement*>(element.get()))
            text = &textElement->Text();
        else if (auto* barcode = dynamic_cast<BarcodeElement*>(element.get()))
            text = &barcode->Text();
        if (text == nullptr)
            continue;
        const auto found = expected.constFind(text->Text());
        if (found == expected.constEnd())
            unchecked << text->Text();
        else
            text->SetText(*found);
    }
    return unchecked;
}

// The elements that lie partly off the card or overlap another, boxes aside (they are the
// backgrounds), as "3 and 5" or "4 off the card".
inline QStringList Crowded(Layout& layout)
{
    QStringList crowded;
    const QRectF card(0, 0, layout.Width(), layout.Height());
    std::vector<std::pair<int, QRectF>> placed;
    for (int position = 1; position <= layout.ElementCount(); ++position) {
        const std::shared_ptr<Element> element = layout.GetElement(position);
        if (dynamic_cast<BoxElement*>(element.get()) != nullptr)
            continue;
        const QRectF box = Box(*element);
        if (!card.contains(box))
            crowded << QStringLiteral("%1 off the card").arg(position);
        for (const auto& [other, otherBox] : placed) {
            if (box.intersects(otherBox))
                crowded << QStringLiteral("%1 and %2").arg(other).arg(position);
        }
        placed.emplace_back(position, box);
    }
    return crowded;
}

inline QRect Pixels(const QRectF& mm)
{
    const double scale = Dpi / 25.4;
    return QRect(qRound(mm.x() * scale), qRound(mm.y() * scale), qRound(mm.width() * scale),
                 qRound(mm.height() * scale));
}

inline QRgb At(const QImage& card, double xmm, double ymm)
{
    return card.pixel(qRound(xmm * Dpi / 25.4), qRound(ymm * Dpi / 25.4));
}

inline bool Near(QRgb a, QRgb b, int tolerance = 40)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Pixels of the box that differ clearly from its most common colour: the ink of a text.
inline int InkIn(const QImage& card, const QRectF& mm)
{
    const QRect box = Pixels(mm).intersected(card.rect());
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[card.pixel(x, y)];
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    int ink = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (!Near(it.key(), background, 100))
            ink += it.value();
    }
    return ink;
}

// Each text of the card has ink of its own, and the middle of each photo is the photo's colour.
inline void ExpectInkAndPhoto(Layout& layout, const QImage& card, QRgb photoColour)
{
    for (int position = 1; position <= layout.ElementCount(); ++position) {
        const std::shared_ptr<Element> element = layout.GetElement(position);
        const QRectF box = Box(*element);
        if (dynamic_cast<TextElement*>(element.get()) != nullptr) {
            EXPECT_GT(InkIn(card, box), 200) << "text " << position;
        } else if (dynamic_cast<ImageElement*>(element.get()) != nullptr) {
            EXPECT_TRUE(Near(At(card, box.center().x(), box.center().y()), photoColour)) << "photo " << position;
        }
    }
}

// Loads the shipped layout, checks its card and placing, draws it through the host's adapter and
// expects every text to show exactly the text expected of it (the card drawn with those texts typed
// in instead must match pixel for pixel), each text to have ink and each photo the photo's colour.
// Returns the card drawn through the adapter.
inline QImage ExpectShipped(const QString& file, ExpressionAdapter& adapter, bool portrait,
                            const QHash<QString, QString>& expected, QRgb photoColour)
{
    Layout layout;
    EXPECT_TRUE(layout.LoadFrom(Installed(file))) << file.toStdString();
    EXPECT_EQ(layout.IsPortrait(), portrait);
    EXPECT_NEAR(portrait ? layout.Height() : layout.Width(), 85.6, 0.01);
    EXPECT_NEAR(portrait ? layout.Width() : layout.Height(), 53.98, 0.01);
    EXPECT_EQ(Crowded(layout).join(QStringLiteral(", ")).toStdString(), "");
    layout.SetExpressionAdapter(&adapter);
    const QImage card = Draw(layout);

    Layout literal;
    EXPECT_TRUE(literal.LoadFrom(Installed(file)));
    literal.SetExpressionAdapter(&adapter);
    EXPECT_EQ(ReplaceByLiterals(literal, expected).join(QStringLiteral(", ")).toStdString(), "")
        << "texts the test does not check";
    EXPECT_TRUE(Draw(literal) == card) << "a text differs from the values expected of it";
    ExpectInkAndPhoto(layout, card, photoColour);
    return card;
}

// What zbarimg reads from the card, one symbol per line; the picture goes to the file.
inline QString Scanned(const QImage& card, const QString& file)
{
    if (!card.save(file, "PNG"))
        return QStringLiteral("(the card could not be saved)");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    zbar.waitForFinished(60000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

} // namespace ShippedPassDrawing
