// The serial port as the programs use it while encoding a stripe: send a text, count what is
// still to be sent and what has arrived, and take everything that has arrived. Opening and the
// port's settings belong to the encoder; the serial-port layer implements this, tests their own.
#pragma once

#include <QByteArray>

class ComPortDevice
{
public:
    virtual ~ComPortDevice() = default;

    virtual void Output(const QByteArray& data) = 0;
    // Characters written but not yet sent.
    virtual int OutBufferCount() = 0;
    // Characters waiting to be read.
    virtual int InBufferCount() = 0;
    // Every waiting character; the input is then empty.
    virtual QByteArray Input() = 0;
};
