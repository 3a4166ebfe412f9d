// One refresh of every tab from the current records (TForm1::FillData), the work done after each
// settings read and each replayed instant.
#include "TForm1.h"

#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

TForm1 *window = nullptr;

void fillRecords(DeviceState &state, int seed)
{
    state.PDUData.Voltage = 220 + seed;
    state.PDUData.Temperature = 200 + seed;
    state.PDUData.Humidity = 400 + seed;
    state.PDUEvents.SlotState = quint8(0x55 << (seed & 1));
    state.PDUEvents.HighAlarms = quint8(seed & 0x0F);
    state.PDUSett.SlotOnOff = quint8(0xF0 >> (seed & 1));
    state.PDUSett.LCDShow = quint8(0x0F << (seed & 1));
    for (int s = 1; s <= 8; ++s) {
        state.PDUData.SlotCurrent[s] = 100 * s + seed;
        state.PDUSett.SoftStart[s] = 60 * s + seed;
        state.PDUSett.MasterSlave[s] = (s + seed) % 3;
        state.PDUSett.ThermMin[s] = (s + seed) % 2 ? 200 + s : 0;
        state.PDUSett.HumMax[s] = (s + seed) % 2 ? 0 : 500 + s;
        state.PDUSett.CurMax[s] = 1000 - seed;
        state.PDUSett.SlotName[s].assign(QByteArray("SLOT") + QByteArray::number(s * 10 + seed));
        state.PDUEvents.kWh[s] = 4660 + seed;
    }
    state.PDUConf.IP = {192, 168, 1, quint8(seed)};
    state.PDUConf.DHCP = seed & 1;
    state.PDUConf.SNMP = seed & 1;
}

// Every call shows other values, so that each text and lamp really changes.
void BM_FillData(benchmark::State &bench)
{
    int seed = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        fillRecords(window->link().state(), seed);
        seed = (seed + 1) & 7;
        bench.ResumeTiming();
        window->FillData();
    }
}
BENCHMARK(BM_FillData)->Unit(benchmark::kMicrosecond);

// The same records again: the controls already show what is written.
void BM_FillDataUnchanged(benchmark::State &bench)
{
    fillRecords(window->link().state(), 3);
    window->FillData();
    for (auto _ : bench)
        window->FillData();
}
BENCHMARK(BM_FillDataUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TForm1 form;
    form.show(); // a shown window, as in use: updates are scheduled for visible controls
    // No start-up login dialog: the benchmark has no operator.
    if (auto *login = form.findChild<QTimer *>(QStringLiteral("Timer12")))
        login->stop();
    QApplication::processEvents();
    window = &form;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window = nullptr;
    return 0;
}
