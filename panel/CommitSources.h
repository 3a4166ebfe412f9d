#pragma once
// Where the values a Commit writes came from: which device the tabs were read from, what has been read
// since the blanking, and whether the operator set the clock editors.

#include "TForm1.h"

#include <QHash>
#include <QString>

// The connection box's address and port: what names a device.
struct DeviceIdentity
{
    QString address;
    QString port;

    bool operator==(const DeviceIdentity &) const = default;
    QString text() const { return address + QLatin1Char(':') + port; }
};

struct TForm1::CommitSources
{
    // The read tags decoded since the last blanking, each with the device the connection box named then.
    QHash<QString, DeviceIdentity> reads;
    // Since the clock editors were last filled: the operator changed them, or chose "System Time".
    bool clockEdited = false;
    bool systemTime = false;
};
