/*
 * Paints a fixed-size picture with a shadowed version caption, cut to a rounded shape. The
 * constructor only prepares the window; ShowNow displays it and starts the countdown, and the
 * timer, a key or a mouse press all end in close.
 */
#include "designer/program/AboutBrinlay.h"

#include "designer/program/DesignerPictures.h"
#include "foundation/PlainText.h"

#include <QLabel>
#include <QPainterPath>
#include <QRegion>
#include <QTimer>

AboutBrinlay::AboutBrinlay(const QString& versionText, int closeAfter, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("AboutBrinlay"));
    // Closing also deletes the object, so it must be created with new, and pointers to it end with
    // the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(604, 402);
    auto* picture = PlainLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(QPixmap::fromImage(DesignerPictures::Splash(size())));
    picture->setGeometry(rect());

    const QString caption = QStringLiteral("Version ") + versionText;
    QFont font(QStringLiteral("Sans Serif"), 11, QFont::Bold);
    // The shadow lies one pixel right of and below the caption, under it.
    struct Caption
    {
        const char* name;
        Qt::GlobalColor colour;
        int offset;
    };
    // The shadow comes first because later siblings are stacked higher: it sits at 41, 331 and the
    // white text covers it at 40, 330.
    for (const Caption& c : {Caption{"VersionShadow", Qt::black, 1}, Caption{"Version", Qt::white, 0}}) {
        auto* label = PlainLabel(caption, this);
        label->setObjectName(QString::fromLatin1(c.name));
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QColor(c.colour).name()));
        label->setGeometry(40 + c.offset, 330 + c.offset, 400, 24);
    }

    QPainterPath shape;
    // The visible part spans 10 to 598 across and 10 to 383 down; the mask hides the rest of the
    // window.
    shape.addRoundedRect(QRectF(10, 10, 588, 373), 12.5, 12.5);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
    setWindowOpacity(180.0 / 255.0);

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(closeAfter);
    connect(m_timer, &QTimer::timeout, this, &QWidget::close);
}

void AboutBrinlay::ShowNow()
{
    show();
    raise();
    // Paints immediately instead of waiting for the event loop, which may be busy during loading;
    // the countdown starts after that.
    repaint();
    m_timer->start();
}

void AboutBrinlay::keyPressEvent(QKeyEvent* event)
{
    Q_UNUSED(event);
    close();
}

void AboutBrinlay::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    close();
}
