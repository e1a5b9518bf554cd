// The camera path over the stepped test SDK: the SDK, the access to it, and the remote-control
// component of tests, which keeps its calls and fails the calls it is told to.
#pragma once

#include "capture/CanonCameras.h"
#include "capture/CanonRCComponent.h"
#include "capture/TestCanonSdk.h"
#include "foundation/LbxError.h"

#include <QSet>
#include <QStringList>

inline TestCanonSdk::Setup SteppedSdk()
{
    TestCanonSdk::Setup setup;
    setup.stepped = true;
    return setup;
}

class TestRCComponent : public CanonRCComponent
{
public:
    struct Log
    {
        QStringList calls;
        // Calls that throw, with number 0x81 and their name as description.
        QSet<QString> failing;
        qint32 status = 1;
        qint32 maximumZoom = 4;
    };
    explicit TestRCComponent(Log& log) : m_log(log) {}

    void OpenCamera(qint32) override { Call(QStringLiteral("OpenCamera")); }
    void CloseCamera() override { Call(QStringLiteral("CloseCamera")); }
    void TakePictureToFile(const QString&) override { Call(QStringLiteral("TakePictureToFile")); }
    void SetFlash(qint32 mode, bool redEye) override { Call(QStringLiteral("SetFlash %1 %2").arg(mode).arg(redEye)); }
    void GetCameraInfo(qint32&, qint32& maximumZoom, qint32&) override
    {
        Call(QStringLiteral("GetCameraInfo"));
        maximumZoom = m_log.maximumZoom;
    }
    void SetZoom(qint32 level) override { Call(QStringLiteral("SetZoom %1").arg(level)); }
    void StartViewfinder(qint32 zoom) override { Call(QStringLiteral("StartViewfinder %1").arg(zoom)); }
    void StopViewfinder() override { Call(QStringLiteral("StopViewfinder")); }
    QString CameraName() override { return m_name; }
    void SetCameraName(const QString& name) override { m_name = name; }
    void Focus() override { Call(QStringLiteral("Focus")); }
    void SetExposureCompensation(qint16 level) override
    {
        Call(QStringLiteral("SetExposureCompensation %1").arg(level));
    }
    void SetImageSize(qint32 code) override { Call(QStringLiteral("SetImageSize %1").arg(code)); }
    void GetStatus(qint32& status) override { status = m_log.status; }

private:
    void Call(const QString& call)
    {
        m_log.calls.append(call);
        if (m_log.failing.contains(call.section(QLatin1Char(' '), 0, 0)))
            throw LbxError(0x81, call.section(QLatin1Char(' '), 0, 0));
    }
    Log& m_log;
    QString m_name;
};
