// Questions about the operating system. The programs run on Linux, which belongs to neither
// Windows family that callers ask about, so both answers are False.
#pragma once

class OSVersion
{
public:
    // True on a system of the Windows NT family.
    bool IsOSWinNT() const { return false; }
    // True on Windows 2000 (NT version 5.0) alone; callers choose its stripe dialect by it.
    bool IsOSWin2000() const { return false; }
};
