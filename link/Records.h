#pragma once
// Placeholder until the records arrive: the device-replies work replaces this file whole.

#include "Formats.h"

#include <QtGlobal>

struct TDataRec {};
struct TEventsRec {};
struct TSettRec {};
struct TConfRec {};

// The module state the decoders fill and the window shows.
struct DeviceState
{
    TDataRec PDUData;
    TEventsRec PDUEvents;
    TSettRec PDUSett;
    TConfRec PDUConf;
    TEventsRec PrevArchiveEvents;
    TDateTime PDUDateTime = 0;
    quint32 SDFreeKiB = 0;
    quint32 SDTotalKiB = 0;
};
