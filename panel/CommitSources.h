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
    // The read tags whose replies the display has shown since the last blanking, each with the device the
    // reply came from.
    QHash<QString, DeviceIdentity> reads;
    // Configuration items decoded into the record but not shown yet: most wait for the next
    // configuration fill, which may never come (a read cut short).
    QHash<QString, DeviceIdentity> decoded;
    // The time zone as the last configuration fill showed it, the device's own text.
    QString shownTimeZone;
    // Since the clock editors were last filled: the operator changed them, or chose "System Time".
    bool clockEdited = false;
    bool systemTime = false;
};
