// Lines per second of the fixed-width reply decoders, one core. An archive download brings thousands of
// measurement, events and settings rows through the same decoders as the live reads.
#include "Decoders.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <exception>
#include <vector>

namespace {

QByteArray hex(int value, int digits)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

// A day of rows one minute apart, with values that change from row to row.
QByteArray stamp(int row)
{
    const int minute = row % 1440;
    return QByteArray::number(250000 + 101 + (row / 1440) % 28) // 25 01 dd
            + QByteArray::number(minute / 60).rightJustified(2, '0')
            + QByteArray::number(minute % 60).rightJustified(2, '0') + "00";
}

std::vector<QByteArray> measurementLines()
{
    std::vector<QByteArray> lines;
    for (int row = 0; row < 1024; ++row) {
        QByteArray line = stamp(row);
        for (int slot = 1; slot <= 8; ++slot)
            line += hex((row * 37 + slot * 101) % 1600, 4);
        line += hex(225 + row % 10, 4) + hex(200 + row % 50, 4) + hex(400 + row % 100, 4) + "0000";
        lines.push_back(line);
    }
    return lines;
}

std::vector<QByteArray> eventsLines()
{
    std::vector<QByteArray> lines;
    for (int row = 0; row < 1024; ++row) {
        QByteArray line = stamp(row);
        for (int slot = 1; slot <= 8; ++slot)
            line += hex((row * 13 + slot) & 0xFF, 2) + hex(((row * 13 + slot) >> 8) & 0xFF, 2);
        line += hex(row & 0xFF, 2) + "00" + hex(row & 0x80, 2) + "0000" + "010203040506";
        lines.push_back(line);
    }
    return lines;
}

std::vector<QByteArray> settingsLines()
{
    std::vector<QByteArray> lines;
    for (int row = 0; row < 256; ++row) {
        QByteArray line = stamp(row) + hex(row & 0xFF, 2);
        while (line.size() < 320)
            line += hex((line.size() * 7 + row) % 3000, 4);
        line.truncate(320);
        for (int c = 0; c < 96; ++c)
            line += hex('A' + (c + row) % 26, 2);
        while (line.size() < 536)
            line += hex(row & 0xFF, 2);
        lines.push_back(line);
    }
    return lines;
}

template<typename Record, void (*Decode)(QByteArrayView, Record &)>
void decodeLines(benchmark::State &state, const std::vector<QByteArray> &lines)
{
    Record record;
    try {
        for (const QByteArray &line : lines)
            Decode(line, record);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        Decode(lines[i], record);
        benchmark::DoNotOptimize(record);
        if (++i == lines.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * lines.front().size());
}

void BM_MeasurementLine(benchmark::State &state)
{
    static const std::vector<QByteArray> lines = measurementLines();
    decodeLines<TDataRec, IdTelnetGet_Data>(state, lines);
}
BENCHMARK(BM_MeasurementLine);

void BM_EventsLine(benchmark::State &state)
{
    static const std::vector<QByteArray> lines = eventsLines();
    decodeLines<TEventsRec, IdTelnetGet_Events>(state, lines);
}
BENCHMARK(BM_EventsLine);

void BM_SettingsLine(benchmark::State &state)
{
    static const std::vector<QByteArray> lines = settingsLines();
    decodeLines<TSettRec, IdTelnetGet_Sett>(state, lines);
}
BENCHMARK(BM_SettingsLine);

// The stamp alone: every fixed-width line starts with it.
void BM_TimeStamp(benchmark::State &state)
{
    static const std::vector<QByteArray> lines = measurementLines();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IdTelnetGet_Time(lines[i]));
        if (++i == lines.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimeStamp);

// The live path: the tag lookup in front of the measurement decoder.
void BM_MeasurementReplyByTag(benchmark::State &state)
{
    static const std::vector<QByteArray> lines = measurementLines();
    const QString tag = QStringLiteral("get_data");
    DeviceState device;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeReplyLine(tag, lines[i], device));
        if (++i == lines.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeasurementReplyByTag);

// A "getfree" reply whose numbers are padded with zeros to the given length: the cost must grow with
// the line, not with its square (a 60 kB reply once froze the window).
void BM_SdCardReply(benchmark::State &state)
{
    const auto digits = qsizetype(state.range(0));
    const QByteArray line =
            QByteArray(digits, '0') + "7654321 KiB free, " + QByteArray(digits, '0') + "15558144";
    DeviceState device;
    for (auto _ : state) {
        IdTelnetGetSDStatus(line, device);
        benchmark::DoNotOptimize(device.SDTotalKiB);
    }
    state.SetBytesProcessed(state.iterations() * line.size());
}
BENCHMARK(BM_SdCardReply)->RangeMultiplier(8)->Range(8, 32768);

} // namespace

BENCHMARK_MAIN();
