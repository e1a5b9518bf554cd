// Capture controls over the test device for the capture tests, with the device kept at hand to
// step its frames and count its openings.
#pragma once

#include "capture/MultiScreenGrabModel.h"
#include "capture/QorCapture.h"
#include "capture/TestCaptureDevice.h"

#include <QImage>
#include <memory>

// A stepped device: its frames change only on Step.
inline TestCaptureDevice::Setup SteppedSetup(QMap<int, QString> devices = {{0, QStringLiteral("Test Camera")}})
{
    TestCaptureDevice::Setup setup;
    setup.devices = std::move(devices);
    setup.stepped = true;
    return setup;
}

template <typename Control> struct TestControl
{
    explicit TestControl(TestCaptureDevice::Setup setup = SteppedSetup())
    {
        auto owned = std::make_unique<TestCaptureDevice>(std::move(setup));
        device = owned.get();
        control = std::make_unique<Control>(std::move(owned));
    }
    TestCaptureDevice* device = nullptr;
    std::unique_ptr<Control> control;
};

// The mean difference of the colour channels of two pictures of one size, 255 for other sizes.
inline double MeanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}
