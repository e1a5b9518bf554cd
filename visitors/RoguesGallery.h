// The rogues-gallery tile of the main window: a square photo over its caption on the tile's
// background colour; a click on the photo is its one event.
#pragma once

#include "visitors/RoguesGalleryModel.h"

#include <QWidget>

class QLabel;
class QorImageWidget;

class RoguesGallery : public QWidget
{
    Q_OBJECT

public:
    explicit RoguesGallery(QWidget* parent = nullptr);

    RoguesGalleryModel& Model() { return m_model; }

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Show();
    // The caption in the tile's width: the name shortened, what follows it whole.
    void FitCaption();

    RoguesGalleryModel m_model;
    QorImageWidget* m_img;
    QLabel* m_picInfo;
};
