/*
 * Feeds a viewfinder callback with pictures from a source function, each turned into a complete
 * BMP file in memory. Start stores both functions, and Step, called by the timer or by hand,
 * delivers one frame. Stop ends the timer and drops both.
 */
#include "capture/ViewfinderFeed.h"

#include "capture/CanonCamera.h"

#include <QtEndian>
#include <cstring>

ViewfinderFeed::ViewfinderFeed()
{
    // The timer is started again only after a frame was handled, so a slow callback delays the
    // next frame, and one that calls Stop ends the series.
    m_timer.setSingleShot(true);
    m_timer.setInterval(IntervalMs);
    m_timer.callOnTimeout([this] {
        Step();
        if (Running())
            m_timer.start();
    });
}

void ViewfinderFeed::Start(CanonSdk::ViewfinderCallback callback, quint32 context, Source source, bool timed)
{
    m_callback = callback;
    m_context = context;
    m_source = std::move(source);
    if (timed)
        m_timer.start();
}

void ViewfinderFeed::Stop()
{
    m_timer.stop();
    m_callback = nullptr;
    m_source = {};
}

bool ViewfinderFeed::Step()
{
    if (!Running())
        return false;
    const QImage picture = m_source();
    if (picture.isNull() || !m_callback)
        return false;
    const QByteArray frame = BmpFrame(picture);
    // The frame's memory is valid only during the callback.
    m_callback(reinterpret_cast<const uchar*>(frame.constData()), quint32(frame.size()), 1, m_context);
    return true;
}

QByteArray ViewfinderFeed::BmpFrame(const QImage& picture)
{
    constexpr int width = CanonCamera::BufferWidth;
    constexpr int height = CanonCamera::BufferHeight;
    constexpr int pixels = CanonCamera::BufferBytes;
    constexpr int headers = 54;
    // A BMP with a positive height stores its bottom row first, in blue, green, red order, hence
    // the flip and the format.
    const QImage reduced = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                               .convertToFormat(QImage::Format_BGR888)
                               .mirrored(false, true);
    QByteArray frame(headers + pixels, '\0');
    auto* bytes = reinterpret_cast<uchar*>(frame.data());
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(quint32(frame.size()), bytes + 2);
    qToLittleEndian<quint32>(headers, bytes + 10);
    uchar* info = bytes + 14;
    qToLittleEndian<quint32>(40, info);
    qToLittleEndian<qint32>(width, info + 4);
    qToLittleEndian<qint32>(height, info + 8);
    qToLittleEndian<quint16>(1, info + 12);
    qToLittleEndian<quint16>(24, info + 14);
    qToLittleEndian<quint32>(pixels, info + 20);
    // Copied row by row because QImage may pad its rows, while the target rows lie width * 3 bytes
    // apart.
    for (int y = 0; y < height; ++y)
        std::memcpy(bytes + headers + y * width * 3, reduced.constScanLine(y), width * 3);
    return frame;
}
