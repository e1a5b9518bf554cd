// The scanner as the programs use it: choose a source, open the source manager, count the
// sources, run a scanning session that hands each scanned picture to a handler, save the current
// picture as a file and end the session. The SANE layer implements it; tests give their own.
#pragma once

#include <QString>
#include <functional>

class ScannerDevice
{
public:
    virtual ~ScannerDevice() = default;

    // Lets the operator choose the source; False when none was chosen.
    virtual bool SelectSource() = 0;
    virtual void OpenDSM() = 0;
    virtual int DataSourceCount() = 0;
    // Runs the scan (the source's own dialog). After each picture the handler is called with a
    // cancel flag; setting it to True takes no further picture. Throws on a scanning failure.
    virtual void StartSession(const std::function<void(bool& cancel)>& postScan) = 0;
    virtual void CloseSession() = 0;
    // Writes the current picture to the file; throws when it cannot.
    virtual void SaveFile(const QString& fileName) = 0;
    // JPEG quality factors of SaveFile (0 best).
    virtual void SetSaveJPGLumFactor(int factor) = 0;
    virtual void SetSaveJPGChromFactor(int factor) = 0;
};
