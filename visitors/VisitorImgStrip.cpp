/*
 * Shows the photos of a VisitorImgStripModel as child widgets between two arrow buttons. Clicks go
 * to the model, whose callbacks come back either as this widget's signals or as a request to
 * redraw. SyncPhotos must run before ShowPlaces whenever the number of photos changes, because
 * ShowPlaces looks up a widget for each photo the model has loaded.
 */
#include "visitors/VisitorImgStrip.h"

#include "controls/QorImageWidget.h"
#include "controls/RButton.h"
#include "foundation/PlainText.h"
#include "foundation/Twips.h"

#include <QStyle>

namespace {

constexpr int ArrowWidth = 20;

RButton* MakeArrow(QWidget* strip, const QString& name, QStyle::StandardPixmap arrow)
{
    auto* button = new RButton(strip);
    button->setObjectName(name);
    button->SetPicture(strip->style()->standardIcon(arrow).pixmap(16, 16));
    // This width is kept: ShowPlaces reuses it and resizeEvent reports it to the model. The height
    // is replaced by ShowPlaces.
    button->resize(ArrowWidth, strip->height());
    return button;
}

} // namespace

VisitorImgStrip::VisitorImgStrip(QWidget* parent)
    : QWidget(parent), m_navLeft(MakeArrow(this, QStringLiteral("NavLeft"), QStyle::SP_ArrowLeft)),
      m_navRight(MakeArrow(this, QStringLiteral("NavRight"), QStyle::SP_ArrowRight))
{
    connect(m_navLeft, &RButton::Click, this, [this] { m_model.NavLeftClick(); });
    connect(m_navRight, &RButton::Click, this, [this] { m_model.NavRightClick(); });
    m_model.VisitorSelected = [this](VisitorData& visitor) { emit VisitorSelected(visitor); };
    m_model.VisitorDblClick = [this](VisitorData& visitor) { emit VisitorDblClick(visitor); };
    // When the photos are unchanged, only positions, visibility and the arrows are refreshed, and
    // no image is displayed anew.
    m_model.Changed = [this](bool photosChanged) {
        if (photosChanged)
            SyncPhotos();
        ShowPlaces();
    };
    SyncPhotos();
    ShowPlaces();
}

VisitorImgStrip::~VisitorImgStrip()
{
    // Members are destroyed in reverse order, so m_photos goes before m_model. Without its
    // callback, the model can no longer reach the widgets during that time.
    m_model.Changed = {};
}

void VisitorImgStrip::SyncPhotos()
{
    // Widgets are added and removed only at the end, so those that remain keep the position their
    // click handlers captured.
    while (static_cast<int>(m_photos.size()) > m_model.PhotosLoaded()) {
        delete m_photos.back();
        m_photos.pop_back();
    }
    while (static_cast<int>(m_photos.size()) < m_model.PhotosLoaded()) {
        // Positions count from 1: with two widgets present the new one is Imgs3, and
        // PhotoWidget(3) reads vector element 2.
        const int index = static_cast<int>(m_photos.size()) + 1;
        auto* photo = new QorImageWidget(this);
        photo->setObjectName(QStringLiteral("Imgs%1").arg(index));
        // Kept hidden until ShowPlaces has given it a position and the model's visibility.
        photo->hide();
        connect(photo, &QorImageWidget::Click, this, [this, index] { m_model.PhotoClick(index); });
        connect(photo, &QorImageWidget::DblClick, this, [this, index] { m_model.PhotoDblClick(index); });
        m_photos.push_back(photo);
    }
    for (int index = 1; index <= m_model.PhotosLoaded(); ++index) {
        const VisitorImgStripModel::Photo& photo = m_model.PhotoAt(index);
        // A loaded photo beyond the last visitor keeps the image it had; only its tooltip is
        // renewed.
        if (index <= m_model.Visitors().Count())
            PhotoWidget(index)->Image().DisplayField(photo.image);
        PhotoWidget(index)->setToolTip(PlainToolTip(photo.toolTip));
    }
}

void VisitorImgStrip::ShowPlaces()
{
    const int height = Twips::ToPixelsY(m_model.Height());
    m_navLeft->setGeometry(0, 0, m_navLeft->width(), height);
    m_navRight->setGeometry(Twips::ToPixelsX(m_model.NavRightLeft()), 0, m_navRight->width(), height);
    m_navLeft->setEnabled(m_model.NavLeftEnabled());
    m_navRight->setEnabled(m_model.NavRightEnabled());
    for (int index = 1; index <= m_model.PhotosLoaded(); ++index) {
        const VisitorImgStripModel::Photo& place = m_model.PhotoAt(index);
        QorImageWidget* photo = PhotoWidget(index);
        photo->setGeometry(Twips::ToPixelsX(place.left), 0, Twips::ToPixelsX(place.width),
                           Twips::ToPixelsY(place.height));
        photo->setVisible(place.visible);
    }
    // The arrows stay in front of the photos that reach under them.
    m_navLeft->raise();
    m_navRight->raise();
}

void VisitorImgStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Nothing is laid out here: the model receives the new sizes in whole twips, fractions cut
    // off, and the widgets move when it calls Changed.
    m_model.Resize(static_cast<int>(Twips::FromPixelsX(width())), static_cast<int>(Twips::FromPixelsY(height())),
                   static_cast<int>(Twips::FromPixelsX(m_navLeft->width())),
                   static_cast<int>(Twips::FromPixelsX(m_navRight->width())));
}
