#include "visitors/RoguesGallery.h"

#include "capture/QorImageWidget.h"
#include "foundation/Twips.h"
#include "visitors/TileLabel.h"

#include <QLabel>

RoguesGallery::RoguesGallery(QWidget* parent)
    : QWidget(parent), m_img(new QorImageWidget(this)),
      m_picInfo(MakeTileLabel(this, QStringLiteral("PicInfo"), QStringLiteral("Microsoft Sans Serif"), false))
{
    setAutoFillBackground(true);
    m_img->setObjectName(QStringLiteral("Img"));
    m_picInfo->setAlignment(Qt::AlignCenter);
    m_picInfo->resize(100, 20);
    connect(m_img, &QorImageWidget::Click, this, &RoguesGallery::Click);
    m_model.SetChangedHandler([this] { Show(); });
    Show();
}

void RoguesGallery::Show()
{
    QPalette look = palette();
    look.setColor(QPalette::Window, m_model.Colour());
    setPalette(look);
    if (m_model.HasImage())
        m_img->Image().DisplayField(m_model.Image());
    else
        m_img->Image().Blank();
    m_img->setToolTip(m_model.ToolTip());
    m_picInfo->setText(m_model.ToolTip());
}

void RoguesGallery::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The caption along the bottom edge, and the photo the largest square above it, in twips.
    const auto twipsY = [](int pixels) { return Twips::FromPixelsY(pixels); };
    const double height = twipsY(this->height());
    const double captionTop = height - (twipsY(m_picInfo->height()) - 100);
    m_picInfo->setGeometry(0, Twips::ToPixelsY(captionTop), width(), m_picInfo->height());
    const double side = captionTop - 100;
    const double left = (Twips::FromPixelsX(width()) - side) / 2;
    m_img->move(Twips::ToPixelsX(left), Twips::ToPixelsY(50));
    if (side > 30)
        m_img->resize(Twips::ToPixelsX(side), Twips::ToPixelsY(side));
}
