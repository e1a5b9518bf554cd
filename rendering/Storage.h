// The device-host window: one program-wide holder, never shown, of the devices and imaging
// objects that code without a window of its own needs: the serial port of stripe encoding, the
// scanner, the imaging holders that load and convert pictures, the photo holder of pass
// printing, the bitmap cache's picture holders and the scratch picture of picture printing. It
// also runs the serial-port waits, the picture scan and, in the designer, the background timer
// that expires the bitmap cache.
#pragma once

#include "platform/ComPortDevice.h"
#include "platform/ScannerDevice.h"
#include "rendering/QorImage.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

class Storage
{
public:
    // Interval of the designer's background timer, and how long a picture may stay undrawn.
    static constexpr int BackgroundIntervalMs = 10000;
    static constexpr int CacheIdleSeconds = 120;

    // The program-wide window, created on first use.
    static Storage& Instance();
    // Drops the window with everything it holds (the main window's shut-down); the next use
    // makes a new one.
    static void Unload();

    Storage();
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // The serial port and the scanner; nullptr until the program (or a test) sets them.
    ComPortDevice* ComPort() const { return m_comPort.get(); }
    void SetComPort(std::unique_ptr<ComPortDevice> port) { m_comPort = std::move(port); }
    ScannerDevice* Scanner() const { return m_scanner.get(); }
    void SetScanner(std::unique_ptr<ScannerDevice> scanner) { m_scanner = std::move(scanner); }

    // Imaging holders: picture files loaded for the cache and previews; JPEG conversion of
    // stored photos; conversion inside the image holders.
    QImage& ImgX() { return m_imgX; }
    QImage& FlashImg() { return m_flashImg; }
    QImage& IXCtrl() { return m_ixCtrl; }
    // The visitor's photo while a pass is printed, and a scratch image holder.
    QorImage& ImageControl() { return m_imageControl; }
    QorImage& Img() { return m_img; }
    // The scratch picture of picture printing; each use overwrites it.
    QImage& BrlTemp() { return m_brlTemp; }
    // The small photo mark that lists paint in front of people who have a stored photo.
    const QImage& Photo();
    // The mark of the "New Visitor" entry of the main screen's visitor list.
    const QImage& NewVisitor();

    // The bitmap cache's holders, one per index: a new blank holder (replacing one of the same
    // index), and its removal.
    QorImage* LoadBmpCache(qint16 index);
    void UnloadBmpCache(qint16 index);
    int BmpCacheCount() const { return int(m_bmpCache.size()); }

    // Sends the data and waits, at most timeout whole seconds of the clock, for the port to send
    // it all; True when nothing is left unsent. False without a port.
    bool WriteToCOMPort(const QByteArray& data, qint16 timeout);
    // Waits for count characters, then takes every waiting one; True when exactly count came.
    bool ReadComPortBytes(QByteArray& data, qint16 count, qint16 timeout);
    // Collects characters until at least count have come and the last is NUL, or the time is up;
    // True when at least count came.
    bool ReadComPortByteStream(QByteArray& data, qint16 count, qint16 timeout);

    // Scans one picture into ScannedFile(); True when it was saved. Errors give False.
    bool DoImageScan();
    // Where DoImageScan saves: "PictavoScanned.jpg" in this user's private temporary folder.
    static QString ScannedFile();

    // The designer's scan into the given file: "No scanner devices found." when there is no
    // source. The picture replaces the file only when the scan saved one; otherwise the file is
    // left as it was.
    bool DoScan(const QString& fileName);
    // The designer's background timer: every ten seconds drops the cached pictures that have not
    // been drawn for two minutes.
    void StartBackgroundTimer();
    // One tick of that timer: drops what was last drawn two minutes or more before the clock's time.
    void BackgroundTick();
    // The clock the tick reads; the system clock unless set (tests).
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    bool BackgroundTimerActive() const { return m_background.isActive(); }

private:
    // Lets the message loop work until the condition holds or the clock reaches the deadline
    // (now plus timeout, both in whole seconds).
    template <typename Condition> static void WaitUntil(qint16 timeout, Condition done);

    std::unique_ptr<ComPortDevice> m_comPort;
    std::unique_ptr<ScannerDevice> m_scanner;
    QImage m_imgX;
    QImage m_flashImg;
    QImage m_ixCtrl;
    QorImage m_imageControl;
    QorImage m_img;
    QImage m_brlTemp;
    QImage m_photo;
    QImage m_newVisitor;
    std::map<qint16, std::unique_ptr<QorImage>> m_bmpCache;
    QTimer m_background;
    std::function<QDateTime()> m_clock;
    bool m_scanned = false;
};
