/*
 * Turns pointer, slider and box input into the capture area held in the settings, and into the
 * picture and hint to show. A new size or float setting goes through ResizeControls, which has the
 * settings place the area for the frame size and renews the hint. A pointer move instead writes
 * the position directly, and leaving the picture has it placed anew. ShowGrabbedArea draws the
 * result in both cases.
 */
#include "capture/CaptureAreaModel.h"

#include "capture/CapturePhoto.h"

#include <QRect>
#include <cmath>

namespace {

const QString LineBreak = QStringLiteral("\r\n");
const QString CalibrateCaption = QStringLiteral("Calibrate Mode");

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
qint16 Nearest(double value)
{
    return qint16(std::nearbyint(value));
}

} // namespace

// The order of the tests decides: grab mode hides the other two, and calibrating wins over a fixed
// area.
CaptureAreaModel::Hint CaptureAreaModel::HintFor(bool grabMode, bool calibrate, bool areaCanFloat)
{
    if (grabMode) {
        return {QStringLiteral("Grab Mode"),
                QStringList{QStringLiteral("Press the 'Freeze' (or <Return>) to take an image."), QString(),
                            QStringLiteral("Once you have taken the image you will be given the option of keeping "
                                           "it or having another try.")}
                    .join(LineBreak)};
    }
    if (calibrate) {
        return {CalibrateCaption,
                QStringList{QStringLiteral("When in Calibrate Mode you can change the size of the selected area "
                                           "with the 'Capture size' slider."),
                            QStringLiteral("You can set the position of the default area by clicking on the frozen "
                                           "image."),
                            QStringLiteral("Uncheck the '") + CalibrateCaption +
                                QStringLiteral("' box to exit Calibrate Mode")}
                    .join(LineBreak)};
    }
    if (!areaCanFloat) {
        return {QStringLiteral("Image Acceptance Mode"),
                QStringList{QStringLiteral("Press 'OK' (or <Return>) to accept the image."),
                            QStringLiteral("Press 'Live' (or <Backspace>) to recapture the image.")}
                    .join(LineBreak)};
    }
    return {QStringLiteral("Image Acceptance Mode"),
            QStringList{QStringLiteral("Press 'OK' (or <Return>) to accept the image. You can choose a "
                                       "different area of the image by moving the mouse over the image and "
                                       "clicking the left mouse button."),
                        QStringLiteral("Press 'Live' (or <Backspace>) to recapture the image."), QString()}
                .join(LineBreak)};
}

void CaptureAreaModel::MouseOverPicture(QPointF position)
{
    if (!m_isFrozen || !(m_calibrate || m_settings->AreaCanFloat))
        return;
    const QPointF scale = PointerScale();
    // Centres the area on the pointer in picture pixels: x 100 with scale 2 and width 120 gives
    // 200 - 60 = 140. Near the left edge the result can be negative until ShowGrabbedArea calls
    // EnsureInBounds.
    m_settings->pX = Nearest(position.x() * scale.x() - m_settings->pW / 2.0);
    m_settings->pY = Nearest(position.y() * scale.y() - m_settings->pH / 2.0);
    ShowGrabbedArea();
    m_areaMoved = true;
}

void CaptureAreaModel::MouseOutsidePicture()
{
    if (!m_areaMoved)
        return;
    // Has to precede the redraw, which highlights whatever position the settings hold.
    ResizeControls();
    ShowGrabbedArea();
    m_areaMoved = false;
}

void CaptureAreaModel::SetCaptureSize(int percent)
{
    m_captureSize = percent;
    m_settings->SetHeight(float(percent));
    ResizeControls();
    if (m_isFrozen)
        ShowGrabbedArea();
}

void CaptureAreaModel::SetFixedArea(bool fixed)
{
    m_settings->AreaCanFloat = !fixed;
    ResizeControls();
}

void CaptureAreaModel::SetCalibrateMode(bool on)
{
    m_calibrate = on;
    // The slider comes on as OK goes off, so the image is not accepted while its area is being
    // calibrated.
    m_sizerEnabled = on;
    m_grabItEnabled = !on;
    ShowHint();
}

void CaptureAreaModel::ShowGrabbedArea()
{
    const QImage& picture = AreaPicture();
    if (picture.isNull())
        return;
    // Must run before the rectangle is built from the same settings. Without a picture the earlier
    // highlight stays.
    m_settings->EnsureInBounds(qint16(picture.width()), qint16(picture.height()));
    const CaptureSettings& s = *m_settings;
    m_grabbed = CapturePhoto::Highlighted(picture, m_darkened, QRect(s.pX, s.pY, s.pW, s.pH));
}

void CaptureAreaModel::ResizeControls()
{
    const QSize frame = AreaFrameSize();
    m_settings->InitPixelPositions(qint16(frame.width()), qint16(frame.height()));
    ShowHint();
}

void CaptureAreaModel::ShowHint()
{
    // A live view counts as grab mode even if a frame is marked frozen.
    m_hint = HintFor(m_isLive || !m_isFrozen, m_calibrate, m_settings->AreaCanFloat);
}
