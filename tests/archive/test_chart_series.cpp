// The series of a chart window and the points of a download: look-ups, statistics, shared X columns.
#include "ChartData.h"
#include "ChartSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The look-up the panels and the replay rely on, written the slow way: scan from the last point back.
int backwardScan(const ChartSeries &s, TDateTime x)
{
    // Starting at the end makes the first hit the latest point not after x, so of several equal X
    // the one added last wins. An empty series, or an x before the first point, falls through to
    // -1.
    for (int i = s.Count() - 1; i >= 0; --i) {
        if (s.X(i) <= x)
            return i;
    }
    return -1;
}

struct LookupCase
{
    const char *name;
    // In ascending order, repeats allowed: bisection needs sorted X, and the points are added in
    // this order.
    std::vector<double> xs;
    std::vector<double> probes;
};

void PrintTo(const LookupCase &c, std::ostream *os)
{
    *os << c.name;
}

class LastIndex : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(LastIndex, FindsWhatTheBackwardScanFinds)
{
    const std::vector<double> &xs = GetParam().xs;
    ChartSeries s(QStringLiteral("s"));
    for (double x : xs)
        s.AddXY(x, 1);
    EXPECT_EQ(s.ordered(), std::is_sorted(xs.begin(), xs.end()));
    for (double probe : GetParam().probes)
        EXPECT_EQ(s.lastIndexAtOrBefore(probe), backwardScan(s, probe)) << "x = " << probe;
}

// The same on the rows of a shared column, by a series with a point on every row and by one that skips
// the second row (a temperature out of range).
TEST_P(LastIndex, OnASharedColumnFindsWhatTheBackwardScanFinds)
{
    const std::vector<double> &xs = GetParam().xs;
    auto column = std::make_shared<XColumn>();
    ChartSeries every(QStringLiteral("every"), column, 1);
    ChartSeries some(QStringLiteral("some"), column, 1);
    for (size_t row = 0; row < xs.size(); ++row) {
        column->push_back(xs[row]);
        every.addRow(quint32(row), 1);
        if (row != 1)
            some.addRow(quint32(row), 1);
    }
    EXPECT_EQ(every.ordered(), std::is_sorted(xs.begin(), xs.end()));
    for (double probe : GetParam().probes) {
        EXPECT_EQ(every.lastIndexAtOrBefore(probe), backwardScan(every, probe)) << "x = " << probe;
        EXPECT_EQ(some.lastIndexAtOrBefore(probe), backwardScan(some, probe)) << "x = " << probe;
    }
}

INSTANTIATE_TEST_SUITE_P(
        Series, LastIndex,
        ::testing::Values(LookupCase {"Empty", {}, {-1, 0, 1}}, LookupCase {"One", {5}, {4.9, 5, 5.1}},
                          // Of equal X the point added last is the one found.
                          LookupCase {"Repeated", {1, 2, 2, 2, 3}, {0.5, 1, 1.5, 2, 2.5, 3, 9}},
                          LookupCase {"AllEqual", {7, 7, 7, 7}, {6, 7, 8}},
                          LookupCase {"Spread", {1, 3, 5, 7, 9, 11}, {0, 1, 2, 3, 4, 10, 11, 12}},
                          // Times that run backwards: at 2 the scan meets the last point first.
                          LookupCase {"RunsBackwards", {1, 1, 5, 1}, {0.5, 1, 2, 5, 6}},
                          // A clock set back during the period, and a row sent late.
                          LookupCase {
                                  "ClockSetBack", {10, 11, 12, 13, 5, 6, 7}, {4, 5, 6.5, 9, 11, 12.5, 14}},
                          LookupCase {"LateRow", {1, 2, 3, 2.5, 4, 5}, {2.2, 2.5, 2.7, 3, 3.5, 4}}),
        [](const auto &info) { return std::string(info.param.name); });

TEST(LastIndexBackwards, TheLastPointIsFoundUntilTheSeriesIsCleared)
{
    ChartSeries s(QStringLiteral("s"));
    for (double x : {1, 1, 5, 1})
        s.AddXY(x, 1);
    EXPECT_EQ(s.lastIndexAtOrBefore(2), 3);
    EXPECT_EQ(s.lastIndexAtOrBefore(0.5), -1);
    // Cleared, it is ordered again.
    s.Clear();
    s.AddXY(1, 1);
    s.AddXY(2, 1);
    EXPECT_TRUE(s.ordered());
}

TEST(SeriesBounds, TakeTheSmallestAndTheLargestX)
{
    auto column = std::make_shared<XColumn>(XColumn {10, 4, 30, 12});
    ChartSeries s(QStringLiteral("s"), column, 1);
    for (quint32 row = 0; row < 4; ++row)
        s.addRow(row, qint32(row));
    double minX, maxX, minY, maxY;
    ASSERT_TRUE(s.bounds(minX, maxX, minY, maxY));
    EXPECT_EQ(minX, 4);
    EXPECT_EQ(maxX, 30);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxY, 3);
}

TEST(LastIndexRandom, AgreesWithTheBackwardScanOnLongSeries)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> gap(0, 3); // repeats included
    ChartSeries s(QStringLiteral("s"));
    double x = 45000;
    // Gaps of 0 to 3 seconds, as fractions of a day, keep X from ever decreasing.
    for (int i = 0; i < 5000; ++i)
        s.AddXY(x += gap(random) / 86400.0, i);
    // From 0.1 day before the first point to 0.1 day after the last. The points span about 5000 *
    // 1.5 s, or 0.087 day, so roughly a third of the probes fall among them and the rest test both
    // ends.
    std::uniform_real_distribution<double> probe(44999.9, x + 0.1);
    for (int i = 0; i < 2000; ++i) {
        const double at = probe(random);
        ASSERT_EQ(s.lastIndexAtOrBefore(at), backwardScan(s, at)) << at;
    }
    // An exact hit on a stored X, which random probes can hardly give.
    EXPECT_EQ(s.lastIndexAtOrBefore(s.X(100)), backwardScan(s, s.X(100)));
}

TEST(SeriesValues, KeepTheDeviceUnitExactly)
{
    ChartSeries temperature(QStringLiteral("t"), std::make_shared<XColumn>(XColumn {1, 2, 3}), 10);
    // A point is a row number in the shared column plus the device's integer. Y gives 235 / 10 =
    // 23.5, while rawY still gives the integer.
    temperature.addRow(0, 235);
    temperature.addRow(1, 851);
    temperature.addRow(2, 0);
    EXPECT_EQ(temperature.Count(), 3);
    EXPECT_DOUBLE_EQ(temperature.Y(0), 23.5);
    EXPECT_EQ(temperature.rawY(1), 851);
    EXPECT_TRUE(temperature.Label(0).isEmpty());

    ChartSeries current(QStringLiteral("c"), std::make_shared<XColumn>(XColumn {1}), 100);
    current.addRow(0, 229);
    // Compared exactly, not with EXPECT_DOUBLE_EQ: multiplying by 0.01 could differ from this
    // division in the last bit.
    EXPECT_EQ(current.Y(0), 229 / 100.0); // what the decoder's division gives
}

// A series that skips a row keeps the rows of its points; the shared column is never copied.
TEST(SeriesValues, SkippedRowsKeepTheirTimes)
{
    auto column = std::make_shared<XColumn>();
    ChartSeries every(QStringLiteral("every"), column, 1);
    ChartSeries some(QStringLiteral("some"), column, 1);
    for (quint32 row = 0; row < 6; ++row) {
        column->push_back(100 + row);
        every.addRow(row, int(row));
        if (row != 0 && row != 3)
            some.addRow(row, int(row) * 10);
    }
    ASSERT_EQ(some.Count(), 4);
    const double expectedX[] = {101, 102, 104, 105};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(some.X(i), expectedX[i]) << i;
    EXPECT_EQ(some.rawY(2), 40);
    // The column holds 103 in row 3, but this series has no point there, so the search ends at
    // 102, its point 1.
    EXPECT_EQ(some.lastIndexAtOrBefore(103.5), 1);
    EXPECT_EQ(every.Count(), 6);
    EXPECT_EQ(every.X(3), 103);
}

struct StatisticsCase
{
    const char *name;
    std::vector<qint32> raw;
    int divisor;
    double min, max, average;
};

class Statistics : public ::testing::TestWithParam<StatisticsCase>
{
};

TEST_P(Statistics, OfTheWholeSeries)
{
    const StatisticsCase &c = GetParam();
    auto column = std::make_shared<XColumn>();
    ChartSeries s(QStringLiteral("s"), column, c.divisor);
    for (size_t i = 0; i < c.raw.size(); ++i) {
        column->push_back(double(i));
        s.addRow(quint32(i), c.raw[i]);
    }
    const ChartSeries::Statistics stats = s.statistics();
    EXPECT_EQ(stats.count, int(c.raw.size()));
    EXPECT_DOUBLE_EQ(stats.min, c.min);
    EXPECT_DOUBLE_EQ(stats.max, c.max);
    EXPECT_DOUBLE_EQ(stats.average, c.average);
}

// Empty must give zeros and not a division by zero. Tenths averages 705 / 3 = 235, shown as 23.5;
// Large averages 1048560 / 3 = 349520, shown as 3495.2.
INSTANTIATE_TEST_SUITE_P(Series, Statistics,
                         ::testing::Values(StatisticsCase {"Empty", {}, 1, 0, 0, 0},
                                           StatisticsCase {"One", {230}, 1, 230, 230, 230},
                                           StatisticsCase {"Tenths", {235, 245, 225}, 10, 22.5, 24.5, 23.5},
                                           // Eight slots of 655.35 A sum without overflow.
                                           StatisticsCase {
                                                   "Large", {524280, 524280, 0}, 100, 0, 5242.8, 3495.2}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- The download's points ----

TDataRec row(TDateTime time, qint32 temperature, qint32 humidity)
{
    TDataRec data;
    data.Time = time;
    for (int s = 1; s <= 8; ++s)
        data.SlotCurrent[s] = 100 * s;
    data.PDUCurrent = 3600;
    data.Voltage = 230;
    data.Temperature = temperature;
    data.Humidity = humidity;
    return data;
}

TEST(ChartData, MeasurementRowsFillTheTwelveSeriesFromOneColumn)
{
    ChartData data;
    data.addMeasurementRow(row(10, 235, 450), true, true);
    // This row has no valid temperature and the next no valid humidity. Both times still enter the
    // column, so the second temperature point lies at 12 and the second humidity point at 11.
    data.addMeasurementRow(row(11, 851, 450), false, true);
    data.addMeasurementRow(row(12, 240, 1001), true, false);
    EXPECT_EQ(data.measurementX()->size(), 3u);
    EXPECT_EQ(data.SeriesVolt.Count(), 3);
    EXPECT_EQ(data.SeriesTemp.Count(), 2);
    EXPECT_EQ(data.SeriesTemp.X(1), 12);
    EXPECT_EQ(data.SeriesHum.Count(), 2);
    EXPECT_EQ(data.SeriesHum.X(1), 11);
    EXPECT_DOUBLE_EQ(data.SeriesCurPDU.Y(0), 36.0);
    for (int s = 1; s <= 8; ++s)
        EXPECT_DOUBLE_EQ(data.SeriesCur[size_t(s - 1)].Y(2), s) << s;
    for (int item = ItemTemp; item < ItemState; ++item)
        EXPECT_TRUE(data.series(item)->sharesColumn()) << item;
    // Items run from 0 to 15; beyond either end the result is null instead of an error.
    EXPECT_EQ(data.series(16), nullptr);
    EXPECT_EQ(data.series(-1), nullptr);
}

// Every field at its largest and at 0: the narrow storage gives back the device's values bit for bit.
TEST(ChartData, TheFieldsAndTheirSumReadBackExactly)
{
    ChartData data;
    TDataRec full = row(10, 0xFFFF, 0xFFFF);
    full.Voltage = 0xFFFF;
    for (int s = 1; s <= 8; ++s)
        full.SlotCurrent[s] = 0xFFFF;
    full.PDUCurrent = 8 * 0xFFFF;
    TDataRec zero = row(11, 0, 0);
    zero.Voltage = 0;
    for (int s = 1; s <= 8; ++s)
        zero.SlotCurrent[s] = 0;
    zero.PDUCurrent = 0;
    data.addMeasurementRow(full, true, true);
    data.addMeasurementRow(zero, true, true);
    for (int item = ItemTemp; item < ItemState; ++item) {
        const ChartSeries &s = *data.series(item);
        const qint32 largest = item == ItemCurPDU ? 8 * 0xFFFF : 0xFFFF;
        EXPECT_EQ(s.rawY(0), largest) << item;
        EXPECT_EQ(s.Y(0), double(largest) / s.divisor()) << item;
        EXPECT_EQ(s.rawY(1), 0) << item;
        EXPECT_EQ(s.statistics().max, double(largest) / s.divisor()) << item;
    }
}

// Bytes a measurement row takes at most once its read has ended.
constexpr size_t BytesPerRow = 40;

// A download of the period's rows: room for all of them (and the row at the period's end) from the first,
// so the points never move while the read runs.
TEST(ChartData, TheFirstRowReservesTheRowsOfThePeriod)
{
    ChartData data;
    data.measurementRows = 3600; // an hour at step 1
    data.addMeasurementRow(row(0, 235, 450), true, true);
    const auto pointsOf = [](const ChartSeries &s) {
        return s.visitRawY([](const auto *ys) { return static_cast<const void *>(ys); });
    };
    const TDateTime *times = data.SeriesVolt.columnData();
    const void *volts = pointsOf(data.SeriesVolt);
    const void *currents = pointsOf(data.SeriesCurPDU);
    for (int i = 1; i <= 3600; ++i)
        data.addMeasurementRow(row(i, 235, 450), true, true);
    EXPECT_EQ(data.SeriesVolt.columnData(), times);
    EXPECT_EQ(pointsOf(data.SeriesVolt), volts);
    EXPECT_EQ(pointsOf(data.SeriesCurPDU), currents);
    data.kindCompleted(ArchiveMeasurements);
    EXPECT_LE(data.memoryBytes(), 3601 * BytesPerRow);
}

// The device has fewer rows than the period holds: the room left over goes when the read ends.
TEST(ChartData, TheRoomLeftOverGoesWhenTheReadEnds)
{
    ChartData data;
    data.measurementRows = 86400;
    for (int i = 0; i < 1000; ++i)
        data.addMeasurementRow(row(i, i % 2 ? 235 : 900, 450), i % 2 == 1, true); // every other temperature
    data.kindCompleted(ArchiveMeasurements);
    EXPECT_EQ(data.SeriesTemp.Count(), 500);
    EXPECT_EQ(data.SeriesVolt.Count(), 1000);
    // The temperatures keep their rows: 4 bytes more for each of their points.
    EXPECT_LE(data.memoryBytes(), 1000 * BytesPerRow + 500 * 4);
}

TEST(ChartData, RemovingAKindLeavesTheOthers)
{
    ChartData data;
    data.addMeasurementRow(row(10, 235, 450), true, true);
    data.addStatePoint(10, QStringLiteral("00000001"));
    data.addAlarmPoint(10, QString(32, QLatin1Char('0')));
    data.addSettingPoint(10, "250314080509");
    data.SeriesTimeBounders.AddXY(9, 0);

    data.removeRowsOfKind(ArchiveMeasurements);
    // The column is emptied together with its series. Were old times left in it, the new point
    // with row 0 would read 10 instead of 20.
    EXPECT_EQ(data.measurementX()->size(), 0u);
    EXPECT_EQ(data.SeriesTemp.Count(), 0);
    EXPECT_EQ(data.SeriesCur[7].Count(), 0);
    EXPECT_EQ(data.SeriesState.Count(), 1);
    // New rows after the removal start again at row 0.
    data.addMeasurementRow(row(20, 235, 450), true, true);
    EXPECT_EQ(data.SeriesTemp.X(0), 20);

    data.removeRowsOfKind(ArchiveEvents);
    EXPECT_EQ(data.SeriesState.Count(), 0);
    EXPECT_EQ(data.SeriesAlarm.Count(), 0);
    EXPECT_EQ(data.SeriesSetting.Count(), 1);
    data.removeRowsOfKind(ArchiveSettings);
    EXPECT_EQ(data.SeriesSetting.Count(), 0);
    // The period bounds belong to none of the three kinds and outlast all removals.
    EXPECT_EQ(data.SeriesTimeBounders.Count(), 1);
}

TEST(ChartData, LabelsAreKeptByTheEventSeries)
{
    ChartData data;
    data.addStatePoint(1, QStringLiteral("10000001"));
    data.addSettingPoint(2, "250314080509FF");
    EXPECT_EQ(data.SeriesState.Label(0), QStringLiteral("10000001"));
    // Event points have no measured value: a state lies at the fixed height -1, a setting at -3,
    // and the text is kept unchanged as the label.
    EXPECT_DOUBLE_EQ(data.SeriesState.Y(0), -1);
    EXPECT_EQ(data.SeriesSetting.Label(0), QStringLiteral("250314080509FF"));
    EXPECT_DOUBLE_EQ(data.SeriesSetting.Y(0), -3);
}

} // namespace
