#pragma once
// Placeholder until the decoders arrive: the device-replies work replaces this file whole.

#include "Records.h"

#include <QByteArray>
#include <QString>

// What a decoded reply line asks the window to refresh.
enum class ReplyEffect {
    None,                 // not decoded (writes, unknown tags)
    Measurement,          // PDUData
    Events,               // PDUEvents
    Settings,             // PDUSett: FillData follows
    Configuration,        // PDUConf item without a display refresh
    ConfigurationRefresh, // "dhcp", "sntp", "snmp": FillConfiguration follows
    Clock,                // PDUDateTime: the two clock editors
    SdCard,               // SDFreeKiB, SDTotalKiB: the two labels
    ArchiveRow,           // an archive row, for the chart window
};

// Hands one completed reply line to the decoder the tag selects. Throws the decoders' conversion errors.
ReplyEffect decodeReplyLine(const QString &tag, const QByteArray &line, DeviceState &state);
