// The viewfinder of an SDK seam: while running it fetches a picture from the camera, reduces it
// to the 320 x 240 viewfinder frame and hands that, as the SDK's BMP frame, to the viewfinder
// callback. Timed feeds fetch every 100 ms on a single-shot timer re-armed after each fetch, so a
// slow camera never has fetches piling up; stepped feeds fetch only on Step.
#pragma once

#include "capture/CanonSdk.h"

#include <QByteArray>
#include <QImage>
#include <QTimer>
#include <functional>

class ViewfinderFeed
{
public:
    static constexpr int IntervalMs = 100;
    // A picture from the camera; a null one when there is none this time.
    using Source = std::function<QImage()>;

    ViewfinderFeed();

    void Start(CanonSdk::ViewfinderCallback callback, quint32 context, Source source, bool timed);
    void Stop();
    bool Running() const { return bool(m_callback); }
    // Fetches and hands over one frame now; False when not running or no picture came.
    bool Step();

    // The picture reduced to 320 x 240 as the SDK's frame: file header, information header,
    // then the pixels bottom-up, blue, green, red.
    static QByteArray BmpFrame(const QImage& picture);

private:
    CanonSdk::ViewfinderCallback m_callback = nullptr;
    quint32 m_context = 0;
    Source m_source;
    QTimer m_timer;
};
