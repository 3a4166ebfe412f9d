#pragma once
// What the archive benchmarks share: measurement rows one a second from 2025.03.01 0:00 as the device
// sends them, cut into the reads of a typical TCP segment; a download of them through the link; the main.
// The rows' two-digit years are placed by the workstation's clock, as in a real download.

#include "ArchiveDecoders.h"
#include "ChartData.h"
#include "Formats.h"
#include "PduLink.h"

#include <QByteArray>
#include <QDate>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace ArchiveBench {

inline constexpr TDateTime Start = 45717.0; // 2025.03.01
inline constexpr int Segment = 1448;

// The row of second `index` after Start.
inline QByteArray measurementRow(int index)
{
    const QDate day = QDate(2025, 3, 1).addDays(index / 86400);
    const int second = index % 86400;
    char row[64];
    std::snprintf(row, sizeof row, "%02d%02d%02d%02d%02d%02d", day.year() % 100, day.month(), day.day(),
                  second / 3600, second / 60 % 60, second % 60);
    QByteArray line(row, 12);
    for (int slot = 0; slot < 8; ++slot) {
        std::snprintf(row, sizeof row, "%04X", (index * 7 + slot * 31) & 0x0FFF);
        line.append(row, 4);
    }
    std::snprintf(row, sizeof row, "%04X%04X%04X0000", 228 + index % 5, 200 + index % 100, 400 + index % 50);
    return line + row;
}

// Feeds the reply of rows [0, rows) and its ">" to `read` in segment-sized chunks, made as they go so
// that the whole reply is never held at once.
template<typename Read>
void feedReply(int rows, Read &&read)
{
    QByteArray pending = "\r\n";
    for (int i = 0; i < rows; ++i) {
        pending += measurementRow(i);
        pending += "\r\n";
        while (pending.size() >= Segment) {
            read(pending.left(Segment));
            pending.remove(0, Segment);
        }
    }
    pending += ">";
    read(pending);
}

// What "Get data" tells a download of a period of `rows` seconds from Start at step 1.
inline void requestRows(ChartData &data, int rows)
{
    data.periodStart = Start;
    data.periodStop = Start + rows / 86400.0;
    data.measurementRows = rows;
}

// Queues a download of measurements only (events and settings skipped) into sink and starts its read.
inline void startMeasurementDownload(PduLink &link, std::weak_ptr<ArchiveSink> sink)
{
    link.PutArchiveDownload(std::move(sink),
                            {PduLink::ArchiveEntry {"get_archive_data",
                                                    "get --type mea  --from 2025.03.01/0 --to 2025.03.13/0"},
                             PduLink::ArchiveEntry {"skip_archive_events", {}},
                             PduLink::ArchiveEntry {"skip_archive_sett", {}}});
    link.DoNextCommand();
}

// Runs the benchmarks under an application of type App (widgets on the offscreen platform).
template<typename App>
int runBenchmarks(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ArchiveBench
