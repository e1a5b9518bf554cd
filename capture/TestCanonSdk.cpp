/*
 * Plays a camera SDK in memory: cameras are names from the setup, and zoom, flash and exposure are
 * plain numbers that the setters store and the getters hand back. Nearly all calls go through
 * Answer, which logs them if asked and returns the code injected for their name. While the
 * viewfinder runs, each frame advances the frame number and goes to the caller's callback. Release
 * only marks a picture as waiting; GetReleasedData then writes it as a JPEG file, drawn from the
 * current frame number, so a photo can be matched with the frame last shown.
 */
#include "capture/TestCanonSdk.h"

#include "capture/TestCaptureDevice.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

TestCanonSdk::TestCanonSdk() : TestCanonSdk(Setup()) {}

TestCanonSdk::TestCanonSdk(Setup setup) : m_setup(std::move(setup))
{
    // Without a folder m_pictures stays empty, which makes Picture draw the numbered pattern
    // instead.
    if (m_setup.folder.isEmpty())
        return;
    const QDir folder(m_setup.folder);
    // The pictures are read once, here. A file that does not decode is left out and so takes up no
    // frame number.
    for (const QString& name :
         folder.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, QDir::Files, QDir::Name)) {
        const QImage picture(folder.filePath(name));
        if (!picture.isNull())
            m_pictures.append(picture);
    }
}

// The call is logged before its code is looked up, so a call made to fail still shows in the log.
// With arguments an entry reads "SetZoomPos 3", without them just "CloseSource".
CanonSdk::Result TestCanonSdk::Answer(const QString& call, const QString& arguments, bool logged)
{
    if (logged)
        m_calls.append(arguments.isEmpty() ? call : call + QLatin1Char(' ') + arguments);
    return m_failures.value(call, Ok);
}

QImage TestCanonSdk::Picture(QSize size) const
{
    if (m_pictures.isEmpty())
        return TestCaptureDevice::PatternFrame(m_frame, size);
    // The frame number wraps around the list: with three pictures, frame 2 shows the last one and
    // frame 3 the first.
    return m_pictures.at(m_frame % m_pictures.size()).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TestCanonSdk::SendEvent(quint32 eventId)
{
    if (m_events != nullptr)
        m_events(eventId, 0, 0, m_eventContext);
}

CanonSdk::Result TestCanonSdk::StartSdk()
{
    const Result code = Answer(QStringLiteral("StartSdk"));
    // An injected failure leaves the SDK not started, whereas FinishSdk clears the flag whatever
    // code it answers.
    m_started = code == Ok;
    return code;
}

CanonSdk::Result TestCanonSdk::FinishSdk()
{
    m_started = false;
    return Answer(QStringLiteral("FinishSdk"));
}

CanonSdk::Result TestCanonSdk::EnumDeviceReset(quint32, Handle& enumeration)
{
    // There is one cursor for all enumerations of cameras, so a reset also restarts one that is
    // still under way.
    m_nextDevice = 0;
    enumeration = 1;
    return Answer(QStringLiteral("EnumDeviceReset"));
}

CanonSdk::Result TestCanonSdk::GetDeviceCount(Handle, quint32& count)
{
    count = quint32(m_setup.cameras.size());
    return Answer(QStringLiteral("GetDeviceCount"));
}

CanonSdk::Result TestCanonSdk::EnumDeviceNext(Handle, SourceInfo& source)
{
    // The end of the list is checked before any injected code, so a loop over the cameras ends in
    // either case.
    if (m_nextDevice >= m_setup.cameras.size())
        return DeviceNotFound;
    source.deviceName = m_setup.cameras.at(m_nextDevice++).toUtf8();
    // The name is filled up with zero bytes to 64: the 11 bytes of "Test Camera" get 53 more.
    source.deviceName.append(QByteArray(64 - source.deviceName.size(), '\0'));
    return Answer(QStringLiteral("EnumDeviceNext"));
}

CanonSdk::Result TestCanonSdk::EnumDeviceRelease(Handle)
{
    return Answer(QStringLiteral("EnumDeviceRelease"));
}

CanonSdk::Result TestCanonSdk::OpenSource(const SourceInfo& source, Handle& sourceHandle)
{
    const QString name = QString::fromUtf8(source.deviceName);
    Result code = Answer(QStringLiteral("OpenSource"), name, true);
    // An injected code takes precedence; the setup's refusal counts only when the call would
    // otherwise succeed.
    if (code == Ok && m_setup.unopenable.contains(name))
        code = UsbDeviceLocked;
    if (code == Ok) {
        // The handle is the camera's position plus one, so the first camera gets 1. As m_open is a
        // set, a camera opened twice counts once.
        sourceHandle = Handle(m_setup.cameras.indexOf(name) + 1);
        m_open.insert(sourceHandle);
    }
    return code;
}

CanonSdk::Result TestCanonSdk::CloseSource(Handle source)
{
    // The source counts as closed even if the call is made to fail.
    m_open.remove(source);
    return Answer(QStringLiteral("CloseSource"), {}, true);
}

CanonSdk::Result TestCanonSdk::RegisterEventCallbackFunction(Handle, EventCallback callback, quint32 context,
                                                             Handle& callbackHandle)
{
    const Result code = Answer(QStringLiteral("RegisterEventCallbackFunction"));
    // A failed registration keeps the previous callback, if there is one; SendEvent does nothing
    // while none is set.
    if (code == Ok) {
        m_events = callback;
        m_eventContext = context;
        callbackHandle = 7;
    }
    return code;
}

CanonSdk::Result TestCanonSdk::UnregisterEventCallbackFunction(Handle, Handle)
{
    m_events = nullptr;
    return Answer(QStringLiteral("UnregisterEventCallbackFunction"));
}

CanonSdk::Result TestCanonSdk::EnumDevicePropertyReset(Handle, quint32, Handle& enumeration)
{
    enumeration = 1;
    return Answer(QStringLiteral("EnumDevicePropertyReset"));
}

CanonSdk::Result TestCanonSdk::GetDevicePropertyData(Handle, quint32 propertyId, quint32& size, quint32& value, quint32)
{
    const Result code = Answer(QStringLiteral("GetDevicePropertyData"));
    if (code != Ok)
        return code;
    // Only this one property, asked for with this size, has a value; an injected code is answered
    // before the check.
    if (propertyId != 8 || size != 4)
        return 80;
    value = m_setup.capabilities;
    return Ok;
}

CanonSdk::Result TestCanonSdk::EnumDevicePropertyRelease(Handle)
{
    return Answer(QStringLiteral("EnumDevicePropertyRelease"));
}

CanonSdk::Result TestCanonSdk::EnterReleaseControl(Handle, ProgressCallback, quint32)
{
    return Answer(QStringLiteral("EnterReleaseControl"), {}, true);
}

CanonSdk::Result TestCanonSdk::ExitReleaseControl(Handle)
{
    return Answer(QStringLiteral("ExitReleaseControl"), {}, true);
}

CanonSdk::Result TestCanonSdk::GetMaximumZoomPos(Handle, quint32& maximumOpticalZoom, quint32& maximumZoom)
{
    const Result code = Answer(QStringLiteral("GetMaximumZoomPos"));
    if (code == Ok) {
        maximumOpticalZoom = m_setup.maximumZoom;
        maximumZoom = m_setup.maximumZoom;
    }
    return code;
}

CanonSdk::Result TestCanonSdk::GetZoomPos(Handle, quint32& position)
{
    // The position is filled in even when an injected code is answered, unlike the maximum above,
    // which is set only on success.
    position = m_zoom;
    return Answer(QStringLiteral("GetZoomPos"));
}

CanonSdk::Result TestCanonSdk::SetZoomPos(Handle, quint32 position)
{
    const Result code = Answer(QStringLiteral("SetZoomPos"), QString::number(position), true);
    // A refused call leaves the old position, which GetZoomPos goes on reporting. Flash and
    // exposure work the same way.
    if (code == Ok)
        m_zoom = position;
    return code;
}

CanonSdk::Result TestCanonSdk::StartViewfinder(Handle, quint32, ViewfinderCallback callback, quint32 context)
{
    const Result code = Answer(QStringLiteral("StartViewfinder"), {}, true);
    if (code == Ok) {
        // With a stepped setup the feed runs without its timer, and frames come only from Step.
        m_viewfinder.Start(
            callback, context,
            [this] {
                // Counting comes before drawing, so the first frame is number 1 and m_frame stays
                // the number of the frame just sent.
                ++m_frame;
                return Picture(m_setup.viewfinderSize);
            },
            !m_setup.stepped);
    }
    return code;
}

CanonSdk::Result TestCanonSdk::TermViewfinder(Handle)
{
    // The feed stops before the code is looked up, so no timed frame follows even when the call is
    // made to fail.
    m_viewfinder.Stop();
    return Answer(QStringLiteral("TermViewfinder"), {}, true);
}

CanonSdk::Result TestCanonSdk::ActViewfinderAutoFunctions(Handle, quint32 functions)
{
    return Answer(QStringLiteral("ActViewfinderAutoFunctions"), QString::number(functions), true);
}

CanonSdk::Result TestCanonSdk::GetFlashSetting(Handle, quint32& mode, quint32& compensation)
{
    mode = m_flash;
    compensation = m_flashCompensation;
    return Answer(QStringLiteral("GetFlashSetting"));
}

CanonSdk::Result TestCanonSdk::SetFlashSetting(Handle, quint32 mode, quint32 compensation)
{
    const Result code = Answer(QStringLiteral("SetFlashSetting"),
                               QString::number(mode) + QLatin1Char(' ') + QString::number(compensation), true);
    if (code == Ok) {
        m_flash = mode;
        m_flashCompensation = compensation;
    }
    return code;
}

CanonSdk::Result TestCanonSdk::GetExposureComp(Handle, quint32& level)
{
    level = m_exposure;
    return Answer(QStringLiteral("GetExposureComp"));
}

CanonSdk::Result TestCanonSdk::SetExposureComp(Handle, quint32 level)
{
    const Result code = Answer(QStringLiteral("SetExposureComp"), QString::number(level), true);
    if (code == Ok)
        m_exposure = level;
    return code;
}

CanonSdk::Result TestCanonSdk::EnumExposureCompReset(Handle, Handle& enumeration)
{
    m_nextLevel = 0;
    enumeration = 1;
    return Answer(QStringLiteral("EnumExposureCompReset"));
}

CanonSdk::Result TestCanonSdk::EnumExposureCompNext(Handle, quint32& level)
{
    // With the five default levels, the sixth call after a reset answers 1 and leaves the level
    // untouched.
    if (m_nextLevel >= m_setup.compensationLevels.size())
        return 1;
    level = m_setup.compensationLevels.at(m_nextLevel++);
    return Ok;
}

CanonSdk::Result TestCanonSdk::EnumExposureCompRelease(Handle)
{
    return Answer(QStringLiteral("EnumExposureCompRelease"));
}

CanonSdk::Result TestCanonSdk::SelectReleaseDataKind(Handle, quint32 kind)
{
    return Answer(QStringLiteral("SelectReleaseDataKind"), QString::number(kind), true);
}

CanonSdk::Result TestCanonSdk::Release(Handle, bool, ProgressCallback, quint32, quint32, quint32& numberOfData)
{
    const Result code = Answer(QStringLiteral("Release"), {}, true);
    // A failed release also drops a picture not yet fetched, and a second successful one still
    // leaves a single picture waiting.
    m_pictureWaiting = code == Ok;
    numberOfData = m_pictureWaiting ? 1 : 0;
    return code;
}

CanonSdk::Result TestCanonSdk::GetReleasedData(Handle, ProgressCallback, quint32, quint32, ReleaseImageInfo& info,
                                               const StorageMedium& medium)
{
    // Any code but zero ends the call here with the picture still waiting, so the caller can fetch
    // it again later.
    if (const Result code = Answer(QStringLiteral("GetReleasedData"), {}, true))
        return code;
    if (!m_pictureWaiting)
        return 34;
    // The picture is used up before it is written: after a failed write, the next call answers 34
    // until there is a new Release.
    m_pictureWaiting = false;
    QSaveFile file(medium.fileName);
    QImageWriter writer(&file, "jpeg");
    // QSaveFile puts the file in place only on commit, so a failure leaves an existing file of
    // that name as it was.
    if (!file.open(QIODevice::WriteOnly) || !writer.write(Picture(m_setup.pictureSize)) || !file.commit())
        return 40;
    // The size can be read from the file only after the commit.
    info.dataSize = quint32(QFileInfo(medium.fileName).size());
    return Ok;
}
