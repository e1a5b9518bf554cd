// The labels of the person tiles: made in the tile's font, passing their clicks to the tile,
// and widened with the tile.
#pragma once

class QLabel;
class QString;
class QWidget;

QLabel* MakeTileLabel(QWidget* tile, const QString& objectName, const QString& family, bool bold);
// The first label takes the tile's width less its left edge (kept when that is 30 twips or
// less), and the second label the first one's width.
void FitTileLabels(const QWidget* tile, QLabel* first, QLabel* second);
