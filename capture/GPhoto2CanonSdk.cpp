/*
 * Answers the Canon SDK's calls through libgphoto2. StartSdk creates the context and the driver
 * lists, EnumDeviceReset takes a snapshot of the devices, and OpenSource opens one of them and
 * files it in m_open under a new handle. Later calls look that handle up with Find. Camera
 * settings are read and written as named libgphoto2 widgets, and its result codes become SDK codes
 * in MapResult, or in Checked where a lost camera must also be reported. Release leaves the photo
 * on the camera, and GetReleasedData then fetches it.
 */
#include "capture/GPhoto2CanonSdk.h"

#include "capture/CanonCamera.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include <gphoto2/gphoto2.h>

#ifndef LBX_GPHOTO2_DRIVER_DIR
#define LBX_GPHOTO2_DRIVER_DIR ""
#endif

namespace {

// The SDK's "Handle invalid", for a source that is not open.
constexpr CanonSdk::Result HandleInvalid = 97;
constexpr quint32 RemoteReleaseBit = CanonCamera::RemoteReleaseBit;
constexpr quint32 ViewfinderBit = CanonCamera::ViewfinderBit;

QString DriverFolder()
{
    // libgphoto2 itself reads CAMLIBS to find its camera drivers, so MissingFiles looks where the
    // library would load from; the folder set at build time serves when the variable is empty.
    const QString chosen = qEnvironmentVariable("CAMLIBS");
    return chosen.isEmpty() ? QStringLiteral(LBX_GPHOTO2_DRIVER_DIR) : chosen;
}

// Sorts a flash choice's text into the SDK's flash codes: 0 off, 1 automatic, 2 on, 5 automatic
// with red-eye reduction, 6 on with red-eye reduction; -1 for anything else.
int FlashCodeOfText(const QString& text)
{
    const QString t = text.toLower();
    const bool redEye = t.contains(QLatin1String("red"));
    // "Off" goes first, so that "Red-eye off" gives 0 and not a red-eye code. "Auto" comes next:
    // "Auto, red-eye" gives 5, plain "Auto" 1.
    if (t.contains(QLatin1String("off")))
        return 0;
    if (t.contains(QLatin1String("auto")))
        return redEye ? 5 : 1;
    // A bare "on" must be the whole text, because the two letters also occur inside words such as
    // "second". Red-eye without "off" or "auto" counts as on and gives 6; "Fill" gives 2.
    if (t == QLatin1String("on") || t.contains(QLatin1String("fill")) || t.contains(QLatin1String("flash on")) ||
        t.contains(QLatin1String("on,")) || redEye)
        return redEye ? 6 : 2;
    return -1;
}

bool ParseEv(const QString& text, double& ev)
{
    bool ok = false;
    // "- 0,7" becomes "-0.7" before the conversion, which expects a decimal point whatever the
    // locale. Text that is no number, "1/3" included, returns false.
    ev = QString(text).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

} // namespace

const QStringList& GPhoto2CanonSdk::NeededDrivers()
{
    static const QStringList drivers{QStringLiteral("ptp2.so"), QStringLiteral("canon.so")};
    return drivers;
}

// The extra devices are listed ahead of the detected ones in each search.
GPhoto2CanonSdk::GPhoto2CanonSdk(QList<Device> extraDevices) : m_extraDevices(std::move(extraDevices)) {}

GPhoto2CanonSdk::~GPhoto2CanonSdk()
{
    // Must come first: the viewfinder takes its pictures from the cameras released below.
    m_viewfinder.Stop();
    for (auto it = m_open.begin(); it != m_open.end(); ++it) {
        gp_camera_exit(it->camera, m_context);
        gp_camera_unref(it->camera);
    }
    if (m_ports != nullptr)
        gp_port_info_list_free(m_ports);
    if (m_abilities != nullptr)
        gp_abilities_list_free(m_abilities);
    // Goes last, since closing the cameras above still uses the context. It is null when StartSdk
    // never succeeded.
    if (m_context != nullptr)
        gp_context_unref(m_context);
}

// Translates a libgphoto2 result into an SDK code through a fixed table. libgphoto2 reports
// failures as negative numbers, while success may be a positive count or index, so GP_OK and
// everything above it is Ok.
CanonSdk::Result GPhoto2CanonSdk::MapResult(int gphotoResult)
{
    static const QHash<int, Result> codes{
        {GP_ERROR, 2},
        {GP_ERROR_BAD_PARAMETERS, 96},
        {GP_ERROR_NO_MEMORY, 3},
        {GP_ERROR_LIBRARY, 10},
        {GP_ERROR_UNKNOWN_PORT, 130},
        {GP_ERROR_NOT_SUPPORTED, NotSupported},
        {GP_ERROR_IO, 196},
        {GP_ERROR_FIXED_LIMIT_EXCEEDED, 100},
        {GP_ERROR_TIMEOUT, 193},
        {GP_ERROR_IO_SUPPORTED_SERIAL, NotSupported},
        {GP_ERROR_IO_SUPPORTED_USB, NotSupported},
        {GP_ERROR_IO_INIT, 192},
        {GP_ERROR_IO_READ, 167},
        {GP_ERROR_IO_WRITE, 168},
        {GP_ERROR_IO_UPDATE, 2},
        {GP_ERROR_IO_SERIAL_SPEED, NotSupported},
        {GP_ERROR_IO_USB_CLEAR_HALT, 196},
        {GP_ERROR_IO_USB_FIND, DeviceNotFound},
        {GP_ERROR_IO_USB_CLAIM, UsbDeviceLocked},
        {GP_ERROR_IO_LOCK, UsbDeviceLocked},
        {GP_ERROR_HAL, 2},
        {GP_ERROR_CORRUPTED_DATA, 45},
        {GP_ERROR_FILE_EXISTS, 43},
        {GP_ERROR_MODEL_NOT_FOUND, DeviceNotFound},
        {GP_ERROR_DIRECTORY_NOT_FOUND, 64},
        {GP_ERROR_FILE_NOT_FOUND, 34},
        {GP_ERROR_DIRECTORY_EXISTS, 67},
        {GP_ERROR_CAMERA_BUSY, DeviceBusy},
        {GP_ERROR_PATH_NOT_ABSOLUTE, 46},
        {GP_ERROR_CANCEL, 5},
        {GP_ERROR_CAMERA_ERROR, 133},
        {GP_ERROR_OS_FAILURE, 2},
        {GP_ERROR_NO_SPACE, 132},
    };
    if (gphotoResult >= GP_OK)
        return Ok;
    // A code missing from the table becomes 2, the same as the general GP_ERROR.
    return codes.value(gphotoResult, 2);
}

quint32 GPhoto2CanonSdk::CompensationCode(double ev)
{
    // Counts eighths of a stop downwards from 24 at 0 EV: +1 gives 16, -1 gives 32, and +0.3 gives
    // 21.6, rounded to 22. Values beyond 3 stops either way are held at 0 or 48.
    return quint32(qBound(0L, std::lround(24 - 8 * ev), 48L));
}

// Looks through /proc for another process with an open descriptor on the camera's device node.
// Descriptors of processes that this user may not inspect are not listed, so an empty answer does
// not prove that the port is free.
QString GPhoto2CanonSdk::HolderOfPort(const QString& port)
{
    // "usb:001,005" is the device node /dev/bus/usb/001/005.
    if (!port.startsWith(QLatin1String("usb:")))
        return {};
    const QStringList numbers = port.mid(4).split(QLatin1Char(','));
    // A bare "usb:" names no bus and device, so there is no node to look for.
    if (numbers.size() != 2)
        return {};
    const QString node = QStringLiteral("/dev/bus/usb/%1/%2").arg(numbers.at(0), numbers.at(1));
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Entries of /proc that are not process numbers convert to 0 and are skipped, as is this
        // program itself.
        if (pid == self || pid.toInt() <= 0)
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        // The System filter brings in links to device files, which Qt leaves out otherwise.
        for (const QFileInfo& fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() != node)
                continue;
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            const QString name =
                comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
            // If the process name cannot be read it stays empty, and the number still identifies
            // the holder.
            return QStringLiteral("held by %1 (process %2)").arg(name, pid);
        }
    }
    return {};
}

// Gives the full paths of the drivers not found in the folder; an empty list means that they are
// all present.
QStringList GPhoto2CanonSdk::MissingFiles() const
{
    const QDir folder(DriverFolder());
    QStringList missing;
    for (const QString& driver : NeededDrivers()) {
        if (!folder.exists(driver))
            missing.append(folder.filePath(driver));
    }
    return missing;
}

// m_context doubles as the mark that the SDK has started, so a repeated call returns at once. A
// failure has to set it back to null, or the next call would report Ok without loaded lists.
CanonSdk::Result GPhoto2CanonSdk::StartSdk()
{
    if (m_context != nullptr)
        return Ok;
    m_context = gp_context_new();
    int result = gp_abilities_list_new(&m_abilities);
    // Each step runs only after success so far, so result keeps the first failure for MapResult.
    if (result >= GP_OK)
        result = gp_abilities_list_load(m_abilities, m_context);
    if (result >= GP_OK)
        result = gp_port_info_list_new(&m_ports);
    if (result >= GP_OK)
        result = gp_port_info_list_load(m_ports);
    if (result >= GP_OK)
        return Ok;
    // Either list may not have been created yet when a step fails.
    if (m_ports != nullptr)
        gp_port_info_list_free(m_ports);
    if (m_abilities != nullptr)
        gp_abilities_list_free(m_abilities);
    gp_context_unref(m_context);
    m_ports = nullptr;
    m_abilities = nullptr;
    m_context = nullptr;
    return MapResult(result);
}

CanonSdk::Result GPhoto2CanonSdk::FinishSdk()
{
    // The context and driver lists stay for the next search; open cameras stay open.
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::EnumDeviceReset(quint32, Handle& enumeration)
{
    // Detection needs the context, so StartSdk has to succeed first.
    if (m_context == nullptr)
        return 241;
    // Starts a new snapshot and rewinds it. OpenSource searches this same list, so a device must
    // have been found by the latest search to be opened.
    m_detected = m_extraDevices;
    m_nextDevice = 0;
    CameraList* list = nullptr;
    int result = gp_list_new(&list);
    if (result >= GP_OK)
        result = gp_camera_autodetect(list, m_context);
    for (int i = 0; result >= GP_OK && i < gp_list_count(list); ++i) {
        const char* model = nullptr;
        const char* port = nullptr;
        gp_list_get_name(list, i, &model);
        gp_list_get_value(list, i, &port);
        const QString name = QString::fromUtf8(model);
        // The list gives the model as the name and the port as the value. Both strings belong to
        // the list and are copied before it is freed.
        m_detected.append({name, name, QString::fromUtf8(port)});
    }
    if (list != nullptr)
        gp_list_free(list);
    // There is one enumeration at a time, kept in the members, so the handle is a constant that
    // the calls taking it ignore.
    enumeration = 1;
    return MapResult(result);
}

CanonSdk::Result GPhoto2CanonSdk::GetDeviceCount(Handle, quint32& count)
{
    count = quint32(m_detected.size());
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::EnumDeviceNext(Handle, SourceInfo& source)
{
    // Running past the last device is how the caller learns that the list has ended.
    if (m_nextDevice >= m_detected.size())
        return DeviceNotFound;
    // The SDK's name field holds 63 bytes and its NUL.
    source.deviceName = m_detected.at(m_nextDevice++).name.toUtf8().left(63);
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::EnumDeviceRelease(Handle)
{
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::OpenSource(const SourceInfo& source, Handle& sourceHandle)
{
    // Clears the detail of an earlier attempt, so that it is not shown for this one.
    m_failureDetail.clear();
    const QString name = QString::fromUtf8(source.deviceName);
    // Applies the same cut to 63 bytes as EnumDeviceNext; otherwise a longer name would not match
    // what the caller hands back. With equal names the first one listed is opened.
    const auto device = std::find_if(m_detected.cbegin(), m_detected.cend(),
                                     [&](const Device& d) { return d.name.toUtf8().left(63) == source.deviceName; });
    if (m_context == nullptr || device == m_detected.cend())
        return DeviceNotFound;
    Camera* camera = nullptr;
    int result = gp_camera_new(&camera);
    CameraAbilities abilities{};
    if (result >= GP_OK) {
        const int model = gp_abilities_list_lookup_model(m_abilities, device->model.toUtf8().constData());
        // The lookup returns an index or a negative error, which is passed on as the result.
        result = model < GP_OK ? model : gp_abilities_list_get_abilities(m_abilities, model, &abilities);
    }
    // Driver and port are both set before gp_camera_init, which would otherwise detect a camera by
    // itself and could pick a different one.
    if (result >= GP_OK)
        result = gp_camera_set_abilities(camera, abilities);
    if (result >= GP_OK) {
        const int port = gp_port_info_list_lookup_path(m_ports, device->port.toUtf8().constData());
        GPPortInfo info;
        result = port < GP_OK ? port : gp_port_info_list_get_info(m_ports, port, &info);
        if (result >= GP_OK)
            result = gp_camera_set_port_info(camera, info);
    }
    if (result >= GP_OK)
        result = gp_camera_init(camera, m_context);
    if (result < GP_OK) {
        if (camera != nullptr)
            gp_camera_unref(camera);
        // These two errors mean that the port is in use, so the detail names the process holding
        // it, if one can be found.
        if (result == GP_ERROR_IO_USB_CLAIM || result == GP_ERROR_IO_LOCK)
            m_failureDetail = HolderOfPort(device->port);
        return MapResult(result);
    }
    // Handles count upwards and are not given back on closing, so an old handle does not reach a
    // camera opened later.
    sourceHandle = m_nextHandle++;
    Open open;
    open.camera = camera;
    open.port = device->port;
    // Kept because GetDevicePropertyData and StartViewfinder decide by these flags what the camera
    // can do.
    open.operations = abilities.operations;
    m_open.insert(sourceHandle, open);
    return Ok;
}

// Returns null for an unknown handle. The pointer leads into m_open and is good only until the
// entry is removed, so look it up again instead of storing it.
GPhoto2CanonSdk::Open* GPhoto2CanonSdk::Find(Handle source)
{
    const auto found = m_open.find(source);
    return found == m_open.end() ? nullptr : &*found;
}

// Maps a result like MapResult and also sends the disconnected event when the error means that the
// camera is gone. The event runs the caller's code before this returns, so the methods here do not
// use the open entry after a failed result.
CanonSdk::Result GPhoto2CanonSdk::Checked(Open& open, int gphotoResult)
{
    const Result code = MapResult(gphotoResult);
    const bool lost = gphotoResult == GP_ERROR_IO_USB_FIND || gphotoResult == GP_ERROR_IO ||
                      gphotoResult == GP_ERROR_IO_READ || gphotoResult == GP_ERROR_IO_WRITE ||
                      gphotoResult == GP_ERROR_MODEL_NOT_FOUND;
    if (lost && open.events != nullptr)
        open.events(CanonCamera::DisconnectedEvent, 0, 0, open.eventContext);
    return code;
}

CanonSdk::Result GPhoto2CanonSdk::CloseSource(Handle source)
{
    Open* open = Find(source);
    if (open == nullptr)
        return HandleInvalid;
    // Ends the camera's session while its object and the context still exist; only then is the
    // reference dropped.
    gp_camera_exit(open->camera, m_context);
    gp_camera_unref(open->camera);
    m_open.remove(source);
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::RegisterEventCallbackFunction(Handle source, EventCallback callback, quint32 context,
                                                                Handle& callbackHandle)
{
    Open* open = Find(source);
    if (open == nullptr)
        return HandleInvalid;
    // A source has one callback: registering again replaces it. The source's own handle serves as
    // the callback's handle.
    open->events = callback;
    open->eventContext = context;
    callbackHandle = source;
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::UnregisterEventCallbackFunction(Handle source, Handle)
{
    // An unknown source is accepted, so unregistering after CloseSource still returns Ok.
    if (Open* open = Find(source))
        open->events = nullptr;
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::EnumDevicePropertyReset(Handle source, quint32, Handle& enumeration)
{
    enumeration = source;
    return Find(source) ? CanonSdk::Result(CanonSdk::Ok) : HandleInvalid;
}

CanonSdk::Result GPhoto2CanonSdk::GetDevicePropertyData(Handle source, quint32 propertyId, quint32& size,
                                                        quint32& value, quint32)
{
    Open* open = Find(source);
    if (open == nullptr)
        return HandleInvalid;
    // The release capabilities, read as a 4-byte value, are the only property answered.
    if (propertyId != CanonCamera::ReleaseCapabilities || size != 4)
        return 80;
    // Builds the SDK's bits from the driver's flags: a camera that can take pictures but has no
    // preview reports the remote release bit alone.
    value = 0;
    if (open->operations & GP_OPERATION_CAPTURE_IMAGE)
        value |= RemoteReleaseBit;
    if (open->operations & GP_OPERATION_CAPTURE_PREVIEW)
        value |= ViewfinderBit;
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::EnumDevicePropertyRelease(Handle)
{
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::EnterReleaseControl(Handle source, ProgressCallback, quint32)
{
    // There is no separate release mode to switch on here, so entering it only checks the handle.
    return Find(source) ? CanonSdk::Result(CanonSdk::Ok) : HandleInvalid;
}

CanonSdk::Result GPhoto2CanonSdk::ExitReleaseControl(Handle)
{
    return Ok;
}

// Reads one setting: its list of choices, where it has one, and its current text. The choices are
// appended, so callers pass an empty list.
CanonSdk::Result GPhoto2CanonSdk::ReadChoices(Open& open, const char* widget, QStringList& choices, QString& current)
{
    CameraWidget* found = nullptr;
    int result = gp_camera_get_single_config(open.camera, widget, &found, m_context);
    if (result < GP_OK)
        return Checked(open, result);
    CameraWidgetType type;
    gp_widget_get_type(found, &type);
    // Only these two widget types carry choices; a text widget supplies just its current value.
    if (type == GP_WIDGET_RADIO || type == GP_WIDGET_MENU) {
        for (int i = 0; i < gp_widget_count_choices(found); ++i) {
            const char* choice = nullptr;
            gp_widget_get_choice(found, i, &choice);
            choices.append(QString::fromUtf8(choice));
        }
    }
    const char* value = nullptr;
    if (type == GP_WIDGET_RADIO || type == GP_WIDGET_MENU || type == GP_WIDGET_TEXT)
        result = gp_widget_get_value(found, &value);
    // The value points into the widget, so it is copied before the widget is freed.
    current = QString::fromUtf8(value);
    gp_widget_free(found);
    // A setting without choices counts as unsupported unless it is free text. Reading the value
    // involves no traffic with the camera, so MapResult is enough.
    return choices.isEmpty() && type != GP_WIDGET_TEXT ? NotSupported : MapResult(result);
}

// Looks the handle up first and hands the open entry back, so that the caller can go on to
// WriteText without a second search. The entry is null when the handle is invalid.
CanonSdk::Result GPhoto2CanonSdk::ReadChoices(Handle source, const char* widget, Open*& open, QStringList& choices,
                                              QString& current)
{
    open = Find(source);
    return open == nullptr ? HandleInvalid : ReadChoices(*open, widget, choices, current);
}

CanonSdk::Result GPhoto2CanonSdk::WriteText(Open& open, const char* widget, const QString& text)
{
    CameraWidget* found = nullptr;
    int result = gp_camera_get_single_config(open.camera, widget, &found, m_context);
    if (result < GP_OK)
        return Checked(open, result);
    const QByteArray value = text.toUtf8();
    // Changes only the local widget; gp_camera_set_single_config below sends it to the camera.
    result = gp_widget_set_value(found, value.constData());
    if (result >= GP_OK)
        result = gp_camera_set_single_config(open.camera, widget, found, m_context);
    gp_widget_free(found);
    return Checked(open, result);
}

CanonSdk::Result GPhoto2CanonSdk::ReadNumber(Open& open, const char* widget, double& value)
{
    CameraWidget* found = nullptr;
    int result = gp_camera_get_single_config(open.camera, widget, &found, m_context);
    if (result < GP_OK)
        return Checked(open, result);
    CameraWidgetType type;
    gp_widget_get_type(found, &type);
    // Stays in force for widgets that are neither a range nor text.
    Result code = NotSupported;
    if (type == GP_WIDGET_RANGE) {
        // libgphoto2 writes a range value through an untyped pointer as a float, so a double must
        // not be passed here.
        float number = 0;
        code = MapResult(gp_widget_get_value(found, &number));
        value = number;
    } else if (type == GP_WIDGET_TEXT) {
        const char* text = nullptr;
        code = MapResult(gp_widget_get_value(found, &text));
        bool ok = false;
        value = QString::fromUtf8(text).toDouble(&ok);
        // Text that was read but is no number counts as unsupported.
        if (code == Ok && !ok)
            code = NotSupported;
    }
    gp_widget_free(found);
    return code;
}

CanonSdk::Result GPhoto2CanonSdk::WriteNumber(Open& open, const char* widget, double value)
{
    CameraWidget* found = nullptr;
    int result = gp_camera_get_single_config(open.camera, widget, &found, m_context);
    if (result < GP_OK)
        return Checked(open, result);
    CameraWidgetType type;
    gp_widget_get_type(found, &type);
    // Widget types not handled below keep this error, and nothing is sent to the camera.
    result = GP_ERROR_NOT_SUPPORTED;
    const float number = float(value);
    // A text setting gets a whole number: 2.6 is sent as "3". A range gets the unrounded value.
    const QByteArray text = QByteArray::number(qlonglong(std::lround(value)));
    if (type == GP_WIDGET_RANGE)
        result = gp_widget_set_value(found, &number);
    else if (type == GP_WIDGET_TEXT)
        result = gp_widget_set_value(found, text.constData());
    else if (type == GP_WIDGET_TOGGLE) {
        // A toggle is read through the pointer as an int, so a nonzero value is turned into 1 of
        // that type.
        const int on = value != 0 ? 1 : 0;
        result = gp_widget_set_value(found, &on);
    }
    if (result >= GP_OK)
        result = gp_camera_set_single_config(open.camera, widget, found, m_context);
    gp_widget_free(found);
    return Checked(open, result);
}

CanonSdk::Result GPhoto2CanonSdk::GetMaximumZoomPos(Handle source, quint32& maximumOpticalZoom, quint32& maximumZoom)
{
    Open* open = Find(source);
    if (open == nullptr)
        return HandleInvalid;
    CameraWidget* found = nullptr;
    int result = gp_camera_get_single_config(open->camera, "zoom", &found, m_context);
    if (result < GP_OK)
        return Checked(*open, result);
    float low = 0;
    float high = 0;
    float step = 0;
    CameraWidgetType type;
    gp_widget_get_type(found, &type);
    result = type == GP_WIDGET_RANGE ? gp_widget_get_range(found, &low, &high, &step) : GP_ERROR_NOT_SUPPORTED;
    // The limits are already copied, so the widget is freed here for success and failure alike.
    gp_widget_free(found);
    if (result < GP_OK)
        return MapResult(result);
    // Optical and total zoom get the same limit, at least 1, with fractions cut off: 10.5 gives
    // 10.
    maximumOpticalZoom = maximumZoom = quint32(qMax(1.0f, high));
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::GetZoomPos(Handle source, quint32& position)
{
    Open* open = Find(source);
    if (open == nullptr)
        return HandleInvalid;
    double value = 0;
    const Result code = ReadNumber(*open, "zoom", value);
    // Rounds to the nearest position and lifts negatives to 0. If the setting cannot be read,
    // value is still 0 and the caller gets 0 beside the error code.
    position = quint32(qMax(0L, std::lround(value)));
    return code;
}

CanonSdk::Result GPhoto2CanonSdk::SetZoomPos(Handle source, quint32 position)
{
    Open* open = Find(source);
    return open == nullptr ? HandleInvalid : WriteNumber(*open, "zoom", position);
}

// Fetches one live picture, or a null image on failure. The error code is dropped, but Checked
// still reports a lost camera through the event.
QImage GPhoto2CanonSdk::Preview(Open& open)
{
    CameraFile* file = nullptr;
    if (gp_file_new(&file) < GP_OK)
        return {};
    QImage picture;
    const int result = gp_camera_capture_preview(open.camera, file, m_context);
    if (result >= GP_OK) {
        const char* data = nullptr;
        unsigned long size = 0;
        // The data belongs to the file object, so it is decoded before the object is released.
        if (gp_file_get_data_and_size(file, &data, &size) >= GP_OK)
            picture.loadFromData(reinterpret_cast<const uchar*>(data), int(size));
    } else {
        Checked(open, result);
    }
    gp_file_unref(file);
    return picture;
}

CanonSdk::Result GPhoto2CanonSdk::StartViewfinder(Handle source, quint32, ViewfinderCallback callback, quint32 context)
{
    Open* open = Find(source);
    if (open == nullptr)
        return HandleInvalid;
    if (!(open->operations & GP_OPERATION_CAPTURE_PREVIEW))
        return NotSupported;
    // Cameras with a viewfinder switch show the live view only while it is on.
    WriteNumber(*open, "viewfinder", 1);
    // The picture function keeps the handle, not the pointer, and looks it up for each picture:
    // once the source is closed it yields null images instead of using a removed entry.
    m_viewfinder.Start(
        callback, context,
        [this, source] {
            Open* running = Find(source);
            return running ? Preview(*running) : QImage();
        },
        true);
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::TermViewfinder(Handle source)
{
    // Stops the pictures first, so that none is requested after the camera's viewfinder switch is
    // off.
    m_viewfinder.Stop();
    if (Open* open = Find(source))
        WriteNumber(*open, "viewfinder", 0);
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::ActViewfinderAutoFunctions(Handle source, quint32)
{
    Open* open = Find(source);
    return open == nullptr ? HandleInvalid : WriteNumber(*open, "autofocusdrive", 1);
}

CanonSdk::Result GPhoto2CanonSdk::GetFlashSetting(Handle source, quint32& mode, quint32& compensation)
{
    Open* open = nullptr;
    QStringList choices;
    QString current;
    const Result code = ReadChoices(source, "flashmode", open, choices, current);
    // Text that fits no flash code gives -1, and a failed read leaves the text empty; both are
    // reported as 0, off.
    mode = quint32(qMax(0, FlashCodeOfText(current)));
    compensation = 0;
    return code;
}

CanonSdk::Result GPhoto2CanonSdk::SetFlashSetting(Handle source, quint32 mode, quint32)
{
    Open* open = nullptr;
    QStringList choices;
    QString current;
    if (const Result code = ReadChoices(source, "flashmode", open, choices, current))
        return code;
    // Sends back the camera's own wording: the first choice that sorts into the wanted code is
    // written, so mode 1 may select "Auto" on one camera and "Automatic" on another.
    for (const QString& choice : choices) {
        if (FlashCodeOfText(choice) == int(mode))
            return WriteText(*open, "flashmode", choice);
    }
    return NotSupported;
}

CanonSdk::Result GPhoto2CanonSdk::GetExposureComp(Handle source, quint32& level)
{
    Open* open = nullptr;
    QStringList choices;
    QString current;
    if (const Result code = ReadChoices(source, "exposurecompensation", open, choices, current))
        return code;
    double ev = 0;
    // The current setting has to read as a number of stops; otherwise there is no level to report.
    if (!ParseEv(current, ev))
        return 81;
    level = CompensationCode(ev);
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::SetExposureComp(Handle source, quint32 level)
{
    Open* open = nullptr;
    QStringList choices;
    QString current;
    if (const Result code = ReadChoices(source, "exposurecompensation", open, choices, current))
        return code;
    for (const QString& choice : choices) {
        double ev = 0;
        // Compares codes instead of texts, so levels obtained from the enumeration find their
        // choice again: "-0.3" gives 26.4, rounded to 26, and level 26 selects it.
        if (ParseEv(choice, ev) && CompensationCode(ev) == level)
            return WriteText(*open, "exposurecompensation", choice);
    }
    // No choice has this level; the code is the one MapResult gives for bad parameters.
    return 96;
}

CanonSdk::Result GPhoto2CanonSdk::EnumExposureCompReset(Handle source, Handle& enumeration)
{
    Open* open = nullptr;
    QStringList choices;
    QString current;
    if (const Result code = ReadChoices(source, "exposurecompensation", open, choices, current))
        return code;
    m_levels.clear();
    m_nextLevel = 0;
    for (const QString& choice : choices) {
        double ev = 0;
        // Different choices can share a code, since "+4" and "+5" are both held at 0; such a level
        // is listed once. Choices that are not numbers are left out.
        if (ParseEv(choice, ev) && !m_levels.contains(CompensationCode(ev)))
            m_levels.append(CompensationCode(ev));
    }
    enumeration = source;
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::EnumExposureCompNext(Handle, quint32& level)
{
    // This code marks the end of the levels, and is also the answer after the release has cleared
    // them.
    if (m_nextLevel >= m_levels.size())
        return 240;
    level = m_levels.at(m_nextLevel++);
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::EnumExposureCompRelease(Handle)
{
    m_levels.clear();
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::SelectReleaseDataKind(Handle source, quint32)
{
    return Find(source) ? CanonSdk::Result(CanonSdk::Ok) : HandleInvalid;
}

CanonSdk::Result GPhoto2CanonSdk::Release(Handle source, bool, ProgressCallback, quint32, quint32,
                                          quint32& numberOfData)
{
    // Set before the first check, so that a failed release reports no data.
    numberOfData = 0;
    Open* open = Find(source);
    if (open == nullptr)
        return HandleInvalid;
    CameraFilePath path{};
    // The camera stores the photo itself and returns only its folder and name.
    const int result = gp_camera_capture(open->camera, GP_CAPTURE_IMAGE, &path, m_context);
    if (result < GP_OK)
        return Checked(*open, result);
    // Remembered for GetReleasedData. Another release before the fetch replaces the path, so only
    // the latest photo can be fetched.
    open->capturedFolder = QString::fromUtf8(path.folder);
    open->capturedName = QString::fromUtf8(path.name);
    numberOfData = 1;
    return Ok;
}

CanonSdk::Result GPhoto2CanonSdk::GetReleasedData(Handle source, ProgressCallback, quint32, quint32,
                                                  ReleaseImageInfo& info, const StorageMedium& medium)
{
    Open* open = Find(source);
    if (open == nullptr)
        return HandleInvalid;
    // Nothing was released, or the photo was already fetched; the code matches the one for a file
    // not found.
    if (open->capturedName.isEmpty())
        return 34;
    // Taking the path out makes a photo available for one attempt: after a failed transfer, a
    // second call finds no name.
    const QString folder = std::exchange(open->capturedFolder, QString());
    const QString name = std::exchange(open->capturedName, QString());
    const Result code = TransferFile(source, folder, name, medium.fileName);
    if (code == Ok)
        info.dataSize = quint32(QFileInfo(medium.fileName).size());
    return code;
}

CanonSdk::Result GPhoto2CanonSdk::TransferFile(Handle source, const QString& folder, const QString& name,
                                               const QString& fileName)
{
    Open* open = Find(source);
    if (open == nullptr)
        return HandleInvalid;
    CameraFile* file = nullptr;
    int result = gp_file_new(&file);
    // Named variables keep the bytes alive for the fetch and for the deletion at the end.
    const QByteArray folderBytes = folder.toUtf8();
    const QByteArray nameBytes = name.toUtf8();
    if (result >= GP_OK)
        result = gp_camera_file_get(open->camera, folderBytes.constData(), nameBytes.constData(), GP_FILE_TYPE_NORMAL,
                                    file, m_context);
    const char* data = nullptr;
    unsigned long size = 0;
    if (result >= GP_OK)
        result = gp_file_get_data_and_size(file, &data, &size);
    Result code = Checked(*open, result);
    if (code == Ok) {
        // Writes through a temporary file, so that a short write or a failed commit leaves no
        // partial picture under the target name.
        QSaveFile target(fileName);
        if (!target.open(QIODevice::WriteOnly) || target.write(data, qint64(size)) != qint64(size) || !target.commit())
            code = 40;
    }
    if (file != nullptr)
        gp_file_unref(file);
    // The camera's copy is deleted only once the local file is committed. A failed deletion is
    // ignored, since the picture has already arrived.
    if (code == Ok)
        gp_camera_file_delete(open->camera, folderBytes.constData(), nameBytes.constData(), m_context);
    return code;
}
