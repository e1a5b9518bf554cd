/*
 * Draws the state held in a RoguesGalleryModel. Each change to the model calls back into Show,
 * which refreshes colour, photo, tooltip and caption together. Resizing converts pixels to twips
 * for the model's Arrange and converts the result back.
 */
#include "visitors/RoguesGallery.h"

#include "controls/QorImageWidget.h"
#include "foundation/PlainText.h"
#include "foundation/Twips.h"
#include "visitors/TileLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

RoguesGallery::RoguesGallery(QWidget* parent)
    : QWidget(parent), m_img(new QorImageWidget(this)),
      m_picInfo(MakeTileLabel(this, QStringLiteral("PicInfo"), QStringLiteral("Microsoft Sans Serif"), false))
{
    setAutoFillBackground(true);
    m_img->setObjectName(QStringLiteral("Img"));
    // The caption hangs below the tile by a few pixels, so its text keeps to the top.
    m_picInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The height of 20 lasts: resizeEvent changes only the width and passes this height to
    // Arrange.
    m_picInfo->resize(100, 20);
    connect(m_img, &QorImageWidget::Click, this, &RoguesGallery::Click);
    m_model.SetChangedHandler([this] { Show(); });
    // Setting the handler does not call it, so the first drawing is asked for here.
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
    m_img->setToolTip(PlainToolTip(m_model.ToolTip()));
    FitCaption();
}

void RoguesGallery::FitCaption()
{
    // The name gives way, so that the date after it always shows: first the whole of what follows
    // the name, else the date alone.
    const QFontMetrics metrics(m_picInfo->font());
    const int width = std::max(0, m_picInfo->width() - 4);
    const QString& name = m_model.CaptionName();
    const QString& tail = m_model.CaptionTail();
    QString shown = name + tail;
    if (metrics.horizontalAdvance(shown) > width) {
        // The fallback when neither attempt below fits: cutting from the left keeps the end of the
        // text.
        shown = metrics.elidedText(shown, Qt::ElideLeft, width);
        // The last word of the tail with its space, so " Excluded on 01/02/2030" gives "
        // 01/02/2030".
        const QString date = tail.isEmpty() ? QString() : u' ' + tail.section(u' ', -1);
        for (const QString& kept : {tail, date}) {
            const int room = width - metrics.horizontalAdvance(kept);
            // A tail is kept only if three letters of the name and the ellipsis still fit. With a
            // width of 100 and a tail of 70, the name gets 30.
            if (room >= metrics.horizontalAdvance(name.left(3) + QChar(0x2026))) {
                shown = metrics.elidedText(name, Qt::ElideRight, room) + kept;
                break;
            }
        }
    }
    m_picInfo->setText(shown);
}

void RoguesGallery::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const RoguesGalleryModel::Layout layout = RoguesGalleryModel::Arrange(
        static_cast<int>(Twips::FromPixelsX(width())), static_cast<int>(Twips::FromPixelsY(height())),
        static_cast<int>(Twips::FromPixelsY(m_picInfo->height())));
    m_picInfo->setGeometry(0, Twips::ToPixelsY(layout.captionTop), Twips::ToPixelsX(layout.captionWidth),
                           m_picInfo->height());
    // Must follow setGeometry, since the fitting reads the label's new width.
    FitCaption();
    m_img->move(Twips::ToPixelsX(layout.photoLeft), Twips::ToPixelsY(layout.photoTop));
    // In a tile too low for a photo, the widget keeps its earlier size.
    if (layout.photoSized)
        m_img->resize(Twips::ToPixelsX(layout.photoSide), Twips::ToPixelsY(layout.photoSide));
}
