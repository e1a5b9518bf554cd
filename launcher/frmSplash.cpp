/*
 * Shows the application's splash picture in a rounded, translucent, frameless window with an
 * optional note over it. DoModal copies the picture from the Qt resources to a temporary file,
 * loads it and shows the window, returning without waiting for it to close. SetSkippable toggles
 * the note, whose visibility also decides whether a mouse press emits SkipRequested.
 */
#include "launcher/frmSplash.h"

#include "foundation/LbxError.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsPaths.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_splashImg(PlainLabel(this)),
      m_skipNote(PlainLabel(QStringLiteral("Checking for updates. Click to start without waiting."), this))
{
    setObjectName(QStringLiteral("frmSplash"));
    m_splashImg->setObjectName(QStringLiteral("SplashImg"));
    m_skipNote->setObjectName(QStringLiteral("SkipNote"));
    m_skipNote->setTextFormat(Qt::PlainText);
    m_skipNote->setAlignment(Qt::AlignCenter);
    m_skipNote->setStyleSheet(QStringLiteral(
        "QLabel { color: white; background: rgba(0, 0, 0, 160); border-radius: 6px; padding: 4px 10px; }"));
    m_skipNote->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splashImg);
}

void frmSplash::SetSkippable(bool skippable)
{
    m_skipNote->setVisible(skippable);
    PlaceSkipNote();
}

void frmSplash::PlaceSkipNote()
{
    // Over the foot of the picture, inside the rounded outline.
    m_skipNote->adjustSize();
    // Centred, ending 24 pixels above the window's bottom: in a window 400 high, a note 30 high
    // gets y 346.
    m_skipNote->move((width() - m_skipNote->width()) / 2, height() - m_skipNote->height() - 24);
    m_skipNote->raise();
}

void frmSplash::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (m_skipNote->isVisible())
        emit SkipRequested();
}

QString frmSplash::ResourcePath(const QString& appName)
{
    return QStringLiteral(":/splash/") + appName.toUpper();
}

bool frmSplash::LoadDataIntoFile(const QString& resourceName, const QString& filePath)
{
    QFile resource(resourceName);
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    QFile file(filePath);
    // A short write, as on a full disk, counts as failure, so DoModal does not load a truncated
    // picture.
    if (!file.open(QIODevice::WriteOnly) || file.write(resource.readAll()) != resource.size())
        return false;
    file.close();
    return QFile::exists(filePath);
}

bool frmSplash::DoModal(const QString& appName)
{
    QString picturePath;
    try {
        picturePath = RUtils::TempFilePath(QStringLiteral("splash.jpg"));
    } catch (const LbxError&) {
        return false;
    }
    QFile::remove(picturePath);
    QPixmap picture;
    if (!LoadDataIntoFile(ResourcePath(appName), picturePath) || !picture.load(picturePath))
        return false;
    m_splashImg->setPixmap(picture);
    if (!isVisible()) {
        ShapeWindow();
        // The size must follow the new picture before the move, which centres the window by its
        // rect.
        adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    PlaceSkipNote();
    // Paints at once, so the picture appears even if the caller keeps the event loop waiting.
    repaint();
    return true;
}

void frmSplash::ShapeWindow()
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(10, 10, 588, 373), 12.5, 12.5);
    // The mask cuts off everything outside the outline, which spans x 10 to 598 and y 10 to 383
    // whatever the picture's size.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
    setWindowOpacity(180 / 255.0);
}
