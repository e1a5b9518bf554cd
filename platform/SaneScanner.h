// The scanner through SANE: the sources are SANE's devices, a scanning session scans one picture
// after another from the chosen device (the one the caller keeps, else the first) until the
// handler cancels or ends the session, and the current picture is saved as a file. The frames
// are read while the event loop keeps running, so the windows stay drawn during a scan.
#pragma once

#include "platform/ScannerDevice.h"

#include <QImage>
#include <QStringList>
#include <functional>

class SaneScanner final : public ScannerDevice
{
public:
    // Where the chosen device's name is kept (a per-user setting), and how the operator chooses
    // one of the listed devices (empty for none). Without a chooser the first device is taken.
    struct Choice
    {
        std::function<QString()> load;
        std::function<void(const QString&)> save;
        std::function<QString(const QStringList& devices)> choose;
    };

    explicit SaneScanner(Choice choice);
    ~SaneScanner() override;
    SaneScanner(const SaneScanner&) = delete;
    SaneScanner& operator=(const SaneScanner&) = delete;

    bool SelectSource() override;
    void OpenDSM() override;
    int DataSourceCount() override;
    void StartSession(const std::function<void(bool& cancel)>& postScan) override;
    void CloseSession() override;
    void SaveFile(const QString& fileName) override;
    void SetSaveJPGLumFactor(int factor) override { m_lumFactor = factor; }
    void SetSaveJPGChromFactor(int factor) override { m_chromFactor = factor; }

    // The names of SANE's devices, as found when the source manager was opened.
    const QStringList& Devices() const { return m_devices; }
    const QImage& Picture() const { return m_picture; }

private:
    QImage ScanOne(void* handle);

    Choice m_choice;
    bool m_initialised = false;
    bool m_sessionOpen = false;
    QStringList m_devices;
    QImage m_picture;
    int m_lumFactor = 0;
    int m_chromFactor = 0;
};
