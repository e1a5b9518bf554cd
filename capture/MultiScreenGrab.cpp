/*
 * Builds the windows that face the visitor and decides which of them is visible. Both kinds share
 * the layout and the welcome panel and differ only in the widget held by m_video, whose type later
 * tells the methods which kind they work on. Program creates a window on first demand and
 * LoadMultiScreenGrab shows or hides it by the station's settings. Place can be repeated at any
 * time to follow changed monitors or a changed text.
 */
#include "capture/MultiScreenGrab.h"

#include "capture/LbxImage.h"
#include "capture/QorCaptureWidget.h"
#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "foundation/LbxError.h"
#include "foundation/Monitors.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"
#include "foundation/Registry.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>

namespace {

// The gap between the picture and the welcome panel: 500 twips at 15 twips a pixel.
constexpr int PanelGap = 33;
constexpr QSize CanonPictureSize{640, 480};

// A QPointer turns null when its window is deleted, so Program then makes a new one instead of
// returning a dead one. The array is indexed by the value of Kind; a further kind needs a further
// element.
QPointer<MultiScreenGrab>& Window(MultiScreenGrab::Kind kind)
{
    static QPointer<MultiScreenGrab> windows[2];
    return windows[int(kind)];
}

} // namespace

MultiScreenGrab::MultiScreenGrab(Kind kind, std::unique_ptr<CaptureDevice> device)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_kind(kind), m_model(std::move(device))
{
    setObjectName(kind == Kind::Video ? QStringLiteral("MultiScreenGrab") : QStringLiteral("CanonMultiScreenGrab"));
    setWindowTitle(QStringLiteral("Lobbrix"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(16, 32, 64));
    setPalette(colours);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 24);
    column->setSpacing(PanelGap);
    // The replacement of either widget must keep the difference in type: SetCanonPicture and
    // ClearProgramPicture recognise the Canon box by its being a QLabel.
    if (kind == Kind::Video) {
        m_video = new QorCaptureWidget(m_model.Video(), this);
    } else {
        auto* picture = PlainLabel(this);
        picture->setFixedSize(CanonPictureSize);
        // A picture of another size is stretched to fill the box, without regard to its
        // proportions.
        picture->setScaledContents(true);
        m_video = picture;
    }
    m_video->setObjectName(QStringLiteral("Video"));
    column->addWidget(m_video, 0, Qt::AlignHCenter | Qt::AlignTop);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel"));
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panel->setLineWidth(3);
    m_welcome = PlainLabel(m_panel);
    m_welcome->setObjectName(QStringLiteral("Welcome"));
    m_welcome->setWordWrap(true);
    m_welcome->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(36);
    m_welcome->setFont(font);
    m_welcome->setStyleSheet(QStringLiteral("color: white"));
    (new QVBoxLayout(m_panel))->addWidget(m_welcome);
    column->addWidget(m_panel);
    // Takes up the height left over, so that picture and panel stay together at the top.
    column->addStretch(1);
    // Comes last because it writes into the welcome label made above.
    Place();
}

MultiScreenGrab::~MultiScreenGrab() = default;

MultiScreenGrab& MultiScreenGrab::Program(Kind kind)
{
    // A reference to the stored pointer, so that the assignment below is remembered for the next
    // call.
    QPointer<MultiScreenGrab>& window = Window(kind);
    if (!window)
        window = new MultiScreenGrab(kind);
    return *window;
}

void MultiScreenGrab::Place()
{
    // Read again on each call and before the early return, so a changed message appears even when
    // there is no monitor list.
    m_welcome->setText(MultiScreenGrabModel::WelcomeText());
    const Monitors* monitors = RUtils::MonitorList();
    if (!monitors)
        return;
    const qint32 mainMonitor = monitors->GetMonitorFromWindow(RUtils::MainWindow(), Monitors::DefaultToNull);
    const QRect area = MultiScreenGrabModel::Placement(monitors->Items(), mainMonitor);
    // An empty area means there was no monitor to choose; the window then keeps its present
    // geometry.
    if (!area.isEmpty())
        setGeometry(area);
}

void MultiScreenGrab::SetCanonPicture(const QImage& picture)
{
    // On the video window the cast gives null and the call has no effect.
    if (auto* box = qobject_cast<QLabel*>(m_video))
        box->setPixmap(QPixmap::fromImage(picture));
}

void MultiScreenGrab::ClearProgramPicture(Kind kind)
{
    // Looks the window up without Program, so that clearing does not create one.
    MultiScreenGrab* window = Window(kind);
    if (!window)
        return;
    // The video is disconnected, not just paused, so StartVideo is needed before it runs again.
    if (auto* box = qobject_cast<QLabel*>(window->m_video))
        box->clear();
    else
        window->m_model.StopVideo();
    window->m_video->update();
}

void MultiScreenGrab::LoadMultiScreenGrab()
{
    try {
        LbxImage image;
        // Left empty so that LoadSettings uses the station's own prefix; the completed text is not
        // needed here.
        QString prefix;
        image.LoadSettings(LbxDatabase::Instance(), prefix);
        const bool dualScreen = Registry::GetLong(QStringLiteral("Settings"), QStringLiteral("DualScreenMode"), 0) != 0;
        for (Kind kind : {Kind::Video, Kind::Canon}) {
            // In dual-screen mode exactly one kind matches UseCanon; outside it neither is wanted,
            // and windows that exist are hidden.
            const bool wanted = dualScreen && image.Settings.UseCanon == (kind == Kind::Canon);
            // A window that is not wanted is made only when a dialog needs it.
            if (!wanted && !Window(kind))
                continue;
            MultiScreenGrab& window = Program(kind);
            window.Place();
            window.setVisible(wanted);
        }
    } catch (const LbxError& error) {
        // Errors end here, so the caller carries on without a second window. An LbxError is logged
        // with its own number, other standard exceptions under InvalidCall.
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("LoadMultiScreenGrab"));
    } catch (const std::exception& error) {
        ErrorLogging::LogError(LbxError::InvalidCall, QString::fromLocal8Bit(error.what()),
                               QStringLiteral("LoadMultiScreenGrab"));
    }
}
