#pragma once
// The archive request of the Archive tab: the step and function tables, the period in whole hours, the
// automatic step and the three queue entries of a download.

#include "Formats.h"
#include "PduLink.h"
#include "Records.h"

#include <QString>

#include <array>

struct TGSteps
{
    const char *Name;
    qint32 Seconds; // 0: automatic (ArchiveStep)
};

struct TGFunc
{
    const char *Name; // shown
    const char *Arg;
    qint32 Code;
};

// Selected by the up-downs from position 1: UpDown4 the step, UpDown3 the function.
extern const OneBasedArray<TGSteps, 13> GSteps;
extern const OneBasedArray<TGFunc, 4> GFunc;

// A period of whole hours: the date shown by a date editor plus the hour of its time editor.
struct ArchivePeriod
{
    TDateTime start = 0;
    TDateTime stop = 0;
    int startHour = 0; // H1
    int stopHour = 0; // H2
    QString startDate; // D1, "yyyy.mm.dd"
    QString stopDate; // D2

    // "Charts from 2024.03.05 7:00:00 to 2024.03.05 10:00:00"
    QString caption() const;
    QString startText() const; // D1 + " " + H1 + ":00:00"
    QString stopText() const;
    qint64 seconds() const;
};

// The dates' days (any time of day is dropped) plus the hours (0..23).
ArchivePeriod archivePeriod(TDateTime startDate, int startHour, TDateTime stopDate, int stopHour);

// The automatic step: the period's seconds / 2500, rounded (halves to even), at least 1.
qint32 ArchiveStep(TDateTime start, TDateTime stop);

// What "Get data" queues: per kind its archive read or, when not wanted, its skip entry.
struct ArchiveRequest
{
    std::array<PduLink::ArchiveEntry, 3> entries;
    qint32 stepSeconds = 1; // 1 when no step option is sent
    qint64 measurementRows = 0; // rows the period holds at that step; 0 without measurements
};

// kinds by ArchiveKind (index 0 unused); stepPosition is UpDown4's position (1 "auto").
ArchiveRequest archiveRequest(const ArchivePeriod &period, const std::array<bool, 4> &kinds,
                              int stepPosition);

// Longer measurement downloads are confirmed by the operator first.
inline constexpr qint64 ArchiveRowsToConfirm = 1000000;
