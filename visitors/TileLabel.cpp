/*
 * Makes the text labels of a person tile and refits their widths when the tile is resized, using
 * the width rule of VisitorSmallPanelModel.
 */
#include "visitors/TileLabel.h"

#include "foundation/PlainText.h"
#include "foundation/Twips.h"
#include "visitors/VisitorSmallPanelModel.h"

#include <QLabel>

QLabel* MakeTileLabel(QWidget* tile, const QString& objectName, const QString& family, bool bold)
{
    auto* label = PlainLabel(tile);
    label->setObjectName(objectName);
    QFont font(family);
    font.setBold(bold);
    label->setFont(font);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void FitTileLabels(const QWidget* tile, QLabel* first, QLabel* second)
{
    // The rule works in twips, so pixels are converted for it and its result is converted back.
    // Only the first label is measured; both keep their own heights.
    const auto twips = [](int pixels) { return qRound(Twips::FromPixelsX(pixels)); };
    const int width = Twips::ToPixelsX(
        VisitorSmallPanelModel::LabelWidth(twips(tile->width()), twips(first->x()), twips(first->width())));
    first->resize(width, first->height());
    second->resize(width, second->height());
}
