// The archive row decoders (change and clamp rules, sensor ranges, progress) and the link's routing of
// a download's rows: chunks, "(no data)", bad rows, a read sent again, a cancelled read, two downloads.
#include "support/LinkFixture.h"

#include "ArchiveDecoders.h"
#include "Conversions.h"
#include "DecoderTestKit.h"

#include <memory>

namespace {

using namespace DecoderTestKit;

// 2025.03.14 8:00 to 9:00.
constexpr TDateTime Start = 45730.0 + 8.0 / 24;
constexpr TDateTime Stop = Start + 1.0 / 24;
// A TDateTime counts days, so one minute is 1/1440; the tests place rows and read points back in
// this unit.
constexpr TDateTime Minute = 1.0 / 1440;

// Everything a download's rows turned into, one text per point.
class RecordingSink : public ArchiveSink
{
public:
    TDateTime PeriodStart() const override { return Start; }
    TDateTime PeriodStop() const override { return Stop; }
    // The two flags are written out as " T" and " H", so an expectation such as "mea 1 V231" also
    // states that both sensor readings were refused. The slot currents are not recorded, so a
    // wrong current would not show here.
    void addMeasurementRow(const TDataRec &row, bool withTemperature, bool withHumidity) override
    {
        points << QStringLiteral("mea %1 V%2%3%4")
                          .arg(minutes(row.Time))
                          .arg(row.Voltage)
                          .arg(withTemperature ? QStringLiteral(" T") : QString())
                          .arg(withHumidity ? QStringLiteral(" H") : QString());
    }
    void addAlarmPoint(TDateTime x, const QString &label) override
    {
        points << QStringLiteral("alarm %1 %2").arg(minutes(x)).arg(label);
    }
    void addStatePoint(TDateTime x, const QString &label) override
    {
        points << QStringLiteral("state %1 %2").arg(minutes(x)).arg(label);
    }
    void addSettingPoint(TDateTime x, QByteArrayView row) override
    {
        // Fourteen characters are the 12 of the stamp and the first two after it, enough to tell
        // which row arrived and that its body came along. The row has to hold at least that many:
        // first() must not be asked for more than the view has.
        points << QStringLiteral("set %1 %2").arg(minutes(x)).arg(QString::fromLatin1(row.first(14)));
    }
    // Takes back the points of one kind, as the link asks when a read is sent again. The kind is
    // noted first, so a call that finds nothing to remove still shows in the list.
    void removeRowsOfKind(int kind) override
    {
        removed << kind;
        // Indexed by kind: 1 is measurements and 3 is settings. Events, kind 2, leave two sorts of
        // points and are matched by the flag below; their empty prefix must not be reached, since
        // every text starts with an empty one.
        static const char *const prefixes[] = {"", "mea ", "", "set "};
        // Runs from the end, so that a removal does not shift the points still to be looked at.
        for (qsizetype i = points.size() - 1; i >= 0; --i) {
            const QString &p = points.at(i);
            const bool events =
                    p.startsWith(QLatin1String("alarm ")) || p.startsWith(QLatin1String("state "));
            if (kind == ArchiveEvents ? events : p.startsWith(QLatin1String(prefixes[kind])))
                points.removeAt(i);
        }
    }
    void kindCompleted(int kind) override { completed << kind; }

    // Minutes from the period start, for readable expectations.
    static QString minutes(TDateTime x) { return QString::number(std::lround((x - Start) / Minute)); }

    QStringList points;
    QList<int> removed;
    // The kinds in the order in which they ended. A kind reported twice would appear twice, so
    // comparing the whole list also checks that each ended once.
    QList<int> completed;
};

// "YYMMDDhhmmss" of Start plus some minutes.
QByteArray stampAt(int minutesFromStart)
{
    // The sum of day fractions can fall a hair under the whole minute, and the format drops the
    // fraction of a second: 8:01 would then print as 080059. Half a second added keeps the stamp
    // on 080100.
    const QDateTime t = Formats::toQDateTime(Start + minutesFromStart * Minute + 0.5 / 86400);
    return t.toString(QStringLiteral("yyMMddHHmmss")).toLatin1();
}

// Upper-case hexadecimal padded with zeros on the left: 10 in four digits is "000A". A value that
// needs more digits than asked for is not cut, so it would lengthen the row and shift the fields
// after it.
QByteArray hex(int value, int digits)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

// A full measurement line: 12 characters of stamp, eight slot currents of 4, then voltage,
// temperature, humidity and a last field of 4 each, together 60. The tests that cut a row short
// rely on this length. Slot s carries 10 * s, so slot 1 is "000A" and slot 2 "0014".
QByteArray measurementRow(int at, int voltage, int temperature, int humidity)
{
    QByteArray row = stampAt(at);
    for (int s = 1; s <= 8; ++s)
        row += hex(10 * s, 4);
    return row + hex(voltage, 4) + hex(temperature, 4) + hex(humidity, 4) + "0000";
}

// A full events line of 66 characters: the stamp (12), eight fields of 4, five flag bytes of 2
// digits and 12 closing digits. Only the stamp and the flag bytes differ between rows, so two
// calls with the same flags give rows the change test takes as equal.
QByteArray eventsRow(int at, int state, int high = 0, int low = 0, int slotHigh = 0, int slotLow = 0)
{
    QByteArray row = stampAt(at);
    for (int s = 1; s <= 8; ++s)
        row += "0100";
    row += hex(state, 2) + hex(high, 2) + hex(low, 2) + hex(slotHigh, 2) + hex(slotLow, 2);
    return row + "010203040506";
}

// A settings line of 536 characters, the stamp and 524 zeros. The sink shows the first two zeros
// behind the stamp, which is where the "00" at the end of the expected texts comes from.
QByteArray settingsRow(int at)
{
    return stampAt(at) + QByteArray(524, '0');
}

// ---- The decoders, row by row ----

struct RowsCase
{
    const char *name;
    int kind;
    QList<QByteArray> rows;
    QStringList points;
    QStringList times; // the time each row hands to its bar, minutes from the start
};

// CaseNames builds the test name from what this prints. With the index in front, the first case
// becomes "0_MeasurementsKeepTheirTimeAndFilterTheSensors", so the names should keep to letters
// and digits.
void PrintTo(const RowsCase &c, std::ostream *os)
{
    *os << c.name;
}

// PinnedYear is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second ::testing::Test base.
class ArchiveRows : public PinnedYear, public ::testing::WithParamInterface<RowsCase>
{
};

TEST_P(ArchiveRows, GiveTheirPointsAndBarTimes)
{
    const RowsCase &c = GetParam();
    RecordingSink sink;
    TEventsRec prev; // zero-filled, as for every download
    QStringList times;
    for (const QByteArray &row : c.rows) {
        const int year = workstationYear();
        // Any kind other than measurements and events goes to the settings decoder. Only the
        // events decoder takes the reference row, and the same prev goes through all rows of a
        // case, because each row is compared with what the rows before it left there.
        const TDateTime t = c.kind == ArchiveMeasurements ? IdTelnetGet_Archive(row, sink, year)
                : c.kind == ArchiveEvents                 ? IdTelnetGet_ArchiveEvents(row, sink, prev, year)
                                                          : IdTelnetGet_ArchiveSet(row, sink, year);
        times << RecordingSink::minutes(t);
    }
    EXPECT_EQ(sink.points, c.points);
    EXPECT_EQ(times, c.times);
}

// One flag byte with no bit set, as a label shows it, highest bit first. An alarm label is four
// such groups in the order high, low, slot high, slot low.
const QString Zeros8 = QStringLiteral("00000000");

// The limits are met from both sides: temperature 850 and humidity 1000 are still passed on, 851
// and 1001 are not, nor is 0xFFFF. Measurements keep times outside the period (-10 and 75), while
// events and settings from before the start move to 0. An events row from before the start gives
// both points even when it equals the empty reference. For states 0x81, 0x81, 0x01 the second row
// adds nothing and the third gives "00000001".
INSTANTIATE_TEST_SUITE_P(
        Decoders, ArchiveRows,
        ::testing::Values(RowsCase {"MeasurementsKeepTheirTimeAndFilterTheSensors",
                                    ArchiveMeasurements,
                                    {measurementRow(-10, 230, 850, 1000), measurementRow(1, 231, 851, 1001),
                                     measurementRow(2, 232, 0xFFFF, 0xFFFF),
                                     measurementRow(75, 229, 235, 450)},
                                    {"mea -10 V230 T H", "mea 1 V231", "mea 2 V232", "mea 75 V229 T H"},
                                    {"-10", "1", "2", "75"}},
                          RowsCase {"FirstEventsRowEqualToTheEmptyReferenceAddsNothing",
                                    ArchiveEvents,
                                    {eventsRow(5, 0)},
                                    {},
                                    {"5"}},
                          RowsCase {"EventsRowBeforeTheStartAddsBothPointsAtTheStart",
                                    ArchiveEvents,
                                    {eventsRow(-30, 0)},
                                    {"alarm 0 " + Zeros8 + Zeros8 + Zeros8 + Zeros8, "state 0 " + Zeros8},
                                    {"0"}},
                          RowsCase {"IdenticalRowsAddOnceAndStatesAloneAddAStatePoint",
                                    ArchiveEvents,
                                    {eventsRow(1, 0x81), eventsRow(2, 0x81), eventsRow(3, 0x01)},
                                    {"state 1 10000001", "state 3 00000001"},
                                    {"1", "2", "3"}},
                          RowsCase {"AnAlarmChangeComesBeforeTheStateChange",
                                    ArchiveEvents,
                                    {eventsRow(4, 0x02, 0x01, 0x80, 0x10, 0x08),
                                     eventsRow(6, 0x02, 0x01, 0x80, 0x10, 0x08), eventsRow(7, 0x02)},
                                    {"alarm 4 00000001100000000001000000001000", "state 4 00000010",
                                     "alarm 7 " + Zeros8 + Zeros8 + Zeros8 + Zeros8},
                                    {"4", "6", "7"}},
                          RowsCase {"SettingsBeforeTheStartMoveToItRowsAfterTheEndKeepTheirTime",
                                    ArchiveSettings,
                                    {settingsRow(-90), settingsRow(20), settingsRow(70)},
                                    {"set 0 " + QString::fromLatin1(stampAt(-90)) + "00",
                                     "set 20 " + QString::fromLatin1(stampAt(20)) + "00",
                                     "set 70 " + QString::fromLatin1(stampAt(70)) + "00"},
                                    {"0", "20", "70"}}),
        CaseNames {});

TEST_F(PinnedYear, ARowWhoseStampFailsAddsNothingAndLeavesTheReference)
{
    RecordingSink sink;
    TEventsRec prev;
    // Differs from both the empty reference and the state 1 of the rows below, so any write to it
    // would show.
    prev.SlotState = 0x0F;
    // In turn: month 13, the 30th of February, and 24:60 as the time of day.
    for (const QByteArray &bad :
         {QByteArray("251314080000"), QByteArray("250230080000"), QByteArray("250314246000")}) {
        // mid(12) drops the valid stamp and keeps the rest, so the line has its full length and
        // only the stamp can make it fail.
        EXPECT_THROW(IdTelnetGet_ArchiveEvents(bad + eventsRow(0, 1).mid(12), sink, prev, 2025),
                     EConvertError);
        EXPECT_THROW(IdTelnetGet_Archive(bad + measurementRow(0, 1, 1, 1).mid(12), sink, 2025),
                     EConvertError);
        EXPECT_THROW(IdTelnetGet_ArchiveSet(bad + settingsRow(0).mid(12), sink, 2025), EConvertError);
    }
    // Holds only if a decoder reads the stamp before it touches the sink or the reference. If the
    // reference changed first, the next good row would be compared with a row that was never
    // shown.
    EXPECT_TRUE(sink.points.isEmpty());
    EXPECT_EQ(prev.SlotState, 0x0F);
}

// Text after the ninth character does not matter, but a leading blank or an absent closing bracket
// makes it an ordinary row.
TEST(NoDataRow, IsTheFirstNineCharacters)
{
    EXPECT_TRUE(isNoDataRow("(no data)"));
    EXPECT_TRUE(isNoDataRow("(no data) for this period"));
    EXPECT_FALSE(isNoDataRow("(no data"));
    EXPECT_FALSE(isNoDataRow(" (no data)"));
}

struct ProgressCase
{
    // A double, because some cases sit a millisecond beside a tie.
    double secondsFromStart;
    int value;
};

class Progress : public ::testing::TestWithParam<ProgressCase>
{
};

TEST_P(Progress, OfARowWithinAnHour)
{
    // The time is a sum of day fractions, so a tie such as 90 s can arrive a fraction of a
    // microsecond off and must still count as a tie and give 2, while 90.001 s must give 3. Times
    // outside the period stay within the bar: an hour early gives 0, an hour late 100.
    EXPECT_EQ(ArchiveProgressValue(Start, Stop, Start + GetParam().secondsFromStart / 86400),
              GetParam().value);
}

// 36 s are one percent of the hour: each odd multiple of 18 s is half way between two percents and goes
// to the even one (18 s to 0, 54 s to 2, 90 s to 2, 126 s to 4); a millisecond either side decides.
INSTANTIATE_TEST_SUITE_P(Bars, Progress,
                         ::testing::Values(ProgressCase {-3600, 0}, ProgressCase {-1, 0}, ProgressCase {0, 0},
                                           ProgressCase {18, 0}, ProgressCase {54, 2}, ProgressCase {90, 2},
                                           ProgressCase {126, 4}, ProgressCase {162, 4},
                                           ProgressCase {1782, 50}, ProgressCase {1818, 50},
                                           ProgressCase {3546, 98}, ProgressCase {3582, 100},
                                           ProgressCase {89.999, 2}, ProgressCase {90.001, 3},
                                           ProgressCase {125.999, 3}, ProgressCase {1800, 50},
                                           ProgressCase {3564, 99}, ProgressCase {3600, 100},
                                           ProgressCase {7200, 100}));

// ---- The link routes a download's rows ----

class ArchiveLink : public LinkFixture
{
protected:
    ArchiveLink()
    {
        setWorkstationYearOverride(2025);
        // The tests start each entry themselves through run(), so nothing else may take one from
        // the queue in between.
        link.stopScheduler();
        link.QueueRunning = false;
        QObject::connect(&link, &PduLink::archiveProgress, [this](int kind, int value) {
            progress << QStringLiteral("%1:%2").arg(kind).arg(value);
        });
        QObject::connect(&link, &PduLink::archiveDownloadFinished, [this] { ++finished; });
    }
    ~ArchiveLink() override { setWorkstationYearOverride(0); }

    // There are three entries in a fixed order whatever is asked for: a kind that is not wanted
    // keeps its place as a "skip_" entry with an empty command. A test therefore has to step
    // through the skipped ones too.
    std::array<PduLink::ArchiveEntry, 3> entries(bool measurements = true, bool events = true,
                                                 bool settings = true)
    {
        return {PduLink::ArchiveEntry {measurements ? "get_archive_data" : "skip_archive_data",
                                       measurements ? "get --type mea  --from 2025.03.14/8 --to 2025.03.14/9"
                                                    : ""},
                PduLink::ArchiveEntry {events ? "get_archive_events" : "skip_archive_events",
                                       events ? "get --type evt --from 2025.03.14/8 --to 2025.03.14/9" : ""},
                PduLink::ArchiveEntry {settings ? "get_archive_sett" : "skip_archive_sett",
                                       settings ? "get --type set --from 2025.03.14/8 --to 2025.03.14/9"
                                                : ""}};
    }
    // The caller's pointer keeps the sink alive, not the link. A test that lets go of it has its
    // rows dropped, so hold the result even when only the link is looked at.
    std::shared_ptr<RecordingSink> download(bool measurements = true, bool events = true,
                                            bool settings = true)
    {
        auto sink = std::make_shared<RecordingSink>();
        link.PutArchiveDownload(sink, entries(measurements, events, settings));
        return sink;
    }
    // Starts the head entry and feeds the chunks the device sends for it.
    void run(const QList<QByteArray> &chunks)
    {
        link.DoNextCommand();
        for (const QByteArray &chunk : chunks)
            link.IdTelnet1DataAvailable(chunk);
    }
    // A reply as the link reads it: a line end, the rows each closed by CR LF, and the ">" prompt
    // that ends the read. Leaving out the prompt, as some tests do by hand, keeps the read open.
    static QByteArray reply(const QList<QByteArray> &rows)
    {
        QByteArray bytes = "\r\n";
        for (const QByteArray &row : rows)
            bytes += row + "\r\n";
        return bytes + ">";
    }
    // The reply cut into pieces of `size` bytes, so rows are split across chunks.
    static QList<QByteArray> pieces(const QByteArray &bytes, int size)
    {
        QList<QByteArray> chunks;
        for (qsizetype at = 0; at < bytes.size(); at += size)
            chunks << bytes.mid(at, size);
        return chunks;
    }

    QStringList progress;
    int finished = 0;
};

// Pieces of 7 bytes are shorter than a stamp, so no row and no stamp arrives in one chunk. The
// rows at 0, 30 and 60 minutes of the hour give 0, 50 and 100 percent.
TEST_F(ArchiveLink, RowsSplitAcrossChunksReachTheDownloadWhole)
{
    const auto sink = download();
    run(pieces(reply({measurementRow(0, 230, 200, 400), measurementRow(30, 231, 200, 400),
                      measurementRow(60, 232, 200, 400)}),
               7));
    EXPECT_EQ(sink->points, (QStringList {"mea 0 V230 T H", "mea 30 V231 T H", "mea 60 V232 T H"}));
    EXPECT_EQ(progress, (QStringList {"1:0", "1:50", "1:100"}));
    EXPECT_EQ(sink->completed, QList<int> {ArchiveMeasurements});
    EXPECT_EQ(probe.archiveFull, QList<int> {1});
    // Archive rows are not echoed; the end of the read is.
    EXPECT_EQ(probe.monitor.last(), QStringLiteral("End of command get_archive_data"));
    EXPECT_EQ(probe.count(QStringLiteral("End of command get_archive_data")), 1);

    // The events read. A "(no data)" line is echoed to the monitor, unlike a row, and the kind
    // still completes though it gave no points.
    run({reply({QByteArrayLiteral("(no data)")})});
    EXPECT_EQ(probe.count(QStringLiteral("(no data)")), 1);
    EXPECT_EQ(sink->completed, (QList<int> {ArchiveMeasurements, ArchiveEvents}));
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(link.archiveDownloadsRunning(), 1);

    // The settings row from before the start adds the fourth point. It is the last kind, so the
    // download is finished only now.
    run(pieces(reply({settingsRow(-5)}), 100));
    EXPECT_EQ(sink->points.size(), 4);
    EXPECT_EQ(sink->completed, (QList<int> {1, 2, 3}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(link.archiveDownloadsRunning(), 0);
    EXPECT_TRUE(handler.reported.isEmpty());
}

// A second ">" after the end of a read removes the next entry before it is sent: the download no longer
// waits for that kind, and its later entries and the next download still find their downloads.
// The workstation's year is read once for the rows of a chunk: when it turns while a chunk is decoded, the
// rows of the next chunk are placed by the new year.
TEST_F(ArchiveLink, TheYearIsReadOnceForTheRowsOfAChunk)
{
    // Replaces the base's recording instead of adding to it, so points stays empty and only the
    // years are kept.
    struct YearTurningSink : RecordingSink
    {
        void addMeasurementRow(const TDataRec &row, bool, bool) override
        {
            years << Formats::toQDateTime(row.Time).date().year();
            setWorkstationYearOverride(2080); // "25" is then 2125
        }
        QList<int> years;
    };
    const auto sink = std::make_shared<YearTurningSink>();
    link.PutArchiveDownload(sink, entries(true, false, false));
    const QByteArray third = measurementRow(2, 232, 200, 400);
    const QByteArray bytes =
            reply({measurementRow(0, 230, 200, 400), measurementRow(1, 231, 200, 400), third});
    // The cut falls exactly where the third row begins: two whole rows in the first chunk, the
    // third and the prompt in the second. The sink turns the year at the first row, yet the second
    // is still read as 2025 because the year was taken for the whole chunk; the third becomes
    // 2125.
    const qsizetype cut = bytes.indexOf(third);
    run({bytes.left(cut), bytes.mid(cut)});
    EXPECT_EQ(sink->years, (QList<int> {2025, 2025, 2125}));
}

TEST_F(ArchiveLink, EntryRemovedUnsentByASecondPromptEndsItsKind)
{
    const auto sink = download();
    // The reply's own prompt ends the measurements, and the extra one then takes off the waiting
    // events entry. Of three entries one is left, and both kinds count as completed.
    run({reply({measurementRow(0, 230, 200, 400)}) + "\r\n>"});
    EXPECT_EQ(link.CommandInQueue(), 1);
    EXPECT_EQ(sink->completed, (QList<int> {ArchiveMeasurements, ArchiveEvents}));
    run({reply({settingsRow(-5)})});
    EXPECT_EQ(sink->completed, (QList<int> {1, 2, 3}));
    // One measurement and one setting; the events kind ended without a row.
    EXPECT_EQ(sink->points.size(), 2) << sink->points.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(link.archiveDownloadsRunning(), 0);

    const auto next = download();
    for (int kind = 0; kind < 3; ++kind)
        run({reply({QByteArrayLiteral("(no data)")})});
    EXPECT_EQ(next->completed, (QList<int> {1, 2, 3}));
    EXPECT_EQ(finished, 2);
}

TEST_F(ArchiveLink, BadRowsAreSkippedCountedAndReportedOnceWhenTheReadEnds)
{
    const auto sink = download();
    // In "YYMMDDhhmmss" the month is at characters 2 and 3 and the hour at 6 and 7; month 13 and
    // hour 24 make the stamps fail and leave the length right.
    QByteArray badMonth = measurementRow(20, 231, 200, 400);
    badMonth.replace(2, 2, "13");
    QByteArray badHour = measurementRow(25, 232, 200, 400);
    badHour.replace(6, 2, "24");
    // Both bad rows in the first chunk, the rest of the reply and its ">" in later ones.
    const QByteArray bytes = reply({measurementRow(0, 230, 200, 400), badMonth, badHour,
                                    measurementRow(40, 233, 200, 400), measurementRow(50, 234, 200, 400)});
    // A row with its line end takes 62 bytes, so the first 200 hold the opening line end and three
    // whole rows (188 bytes), both bad ones among them. The fourth row is split between the
    // chunks.
    run(pieces(bytes, 200));
    EXPECT_EQ(sink->points, (QStringList {"mea 0 V230 T H", "mea 40 V233 T H", "mea 50 V234 T H"}));
    EXPECT_EQ(sink->completed, QList<int> {ArchiveMeasurements});
    ASSERT_EQ(handler.reported.size(), 1);
    EXPECT_EQ(handler.reported[0].className, QStringLiteral("EConvertError"));
    EXPECT_TRUE(handler.reported[0].message.contains(QStringLiteral("2 archive row(s) skipped")))
            << handler.reported[0].message.toStdString();
    EXPECT_TRUE(handler.reported[0].message.contains(QStringLiteral("Invalid date")));
    // Skipped rows do not disturb the queue: the read ended at its prompt, and the other two
    // entries still wait.
    EXPECT_EQ(link.CommandInQueue(), 2);
    EXPECT_TRUE(link.LinkReady);

    // The count starts again with the next read.
    run({reply({eventsRow(1, 1)})});
    EXPECT_EQ(handler.reported.size(), 1);
}

// The report tells the causes apart, each with its count and the first such row's own error.
TEST_F(ArchiveLink, SkippedRowsAreReportedByCause)
{
    const auto sink = download();
    QByteArray badMonth = measurementRow(20, 231, 200, 400);
    badMonth.replace(2, 2, "13");
    // Two rows are too short, at 40 and at 59 characters, and one has a bad month. The report
    // quotes the error of the first short row, 40 of 60, and only counts the other.
    run({reply({measurementRow(0, 230, 200, 400), measurementRow(10, 230, 200, 400).left(40), badMonth,
                measurementRow(30, 230, 200, 400).left(59)})});
    EXPECT_EQ(sink->points, QStringList {"mea 0 V230 T H"});
    ASSERT_EQ(handler.reported.size(), 1);
    EXPECT_EQ(handler.reported[0].message,
              QStringLiteral("get_archive_data: 3 archive row(s) skipped: 2 too short (Measurement line too "
                             "short: 40 of 60 characters.), 1 whose time stamp did not read (Invalid date)"));

    // One character under the full 66. The count of 1 also shows that nothing was carried over
    // from the measurements read.
    run({reply({eventsRow(1, 1).left(65)})});
    ASSERT_EQ(handler.reported.size(), 2);
    EXPECT_EQ(handler.reported[1].message,
              QStringLiteral(
                      "get_archive_events: 1 archive row(s) skipped: 1 too short (Events line too short: "
                      "65 of 66 characters.)"));
}

// The chunk that ends the read brings another error as well: both are told, the skipped rows last.
TEST_F(ArchiveLink, SkippedRowsAreReportedAlsoWhenTheLastChunkHeldAnotherError)
{
    const auto sink = download();
    QByteArray badMonth = measurementRow(20, 231, 200, 400);
    badMonth.replace(2, 2, "13");
    // The last line is one character over the longest the link accepts, which raises the other
    // error in the same chunk that holds the bad row and the prompt.
    run({reply({measurementRow(0, 230, 200, 400), badMonth, QByteArray(PduLink::MaxReplyLine + 1, '0')})});
    ASSERT_EQ(handler.reported.size(), 2) << handler.classNames().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(handler.reported[0].className, QStringLiteral("EIdReadLnMaxLineLengthExceeded"));
    EXPECT_EQ(handler.reported[1].className, QStringLiteral("EConvertError"));
    EXPECT_TRUE(handler.reported[1].message.startsWith(
            QStringLiteral("get_archive_data: 1 archive row(s) skipped")))
            << handler.reported[1].message.toStdString();
}

TEST_F(ArchiveLink, AReadSentAgainAfterTheLinkDroppedCountsNoRowTwice)
{
    const auto sink = download();
    // No prompt follows, so the read stays open and its entry stays at the head of the queue.
    run({"\r\n" + measurementRow(0, 230, 200, 400) + "\r\n" + measurementRow(10, 231, 200, 400) + "\r\n"});
    EXPECT_EQ(sink->points.size(), 2);
    // The connection drops; after the next login the same entry starts again and the device sends the
    // period from its start.
    link.LinkReady = true;
    run({reply({measurementRow(0, 230, 200, 400), measurementRow(10, 231, 200, 400),
                measurementRow(20, 232, 200, 400)})});
    // One removal for two starts: the first start of a read clears nothing, the second clears the
    // points of its kind before the rows come again. Without that, minutes 0 and 10 would be there
    // twice.
    EXPECT_EQ(sink->removed, QList<int> {ArchiveMeasurements});
    EXPECT_EQ(sink->points, (QStringList {"mea 0 V230 T H", "mea 10 V231 T H", "mea 20 V232 T H"}));

    // Events: the change test starts from the empty reference again, so the first row's points return.
    run({"\r\n" + eventsRow(5, 0x03) + "\r\n"});
    link.LinkReady = true;
    run({reply({eventsRow(5, 0x03), eventsRow(6, 0x03)})});
    EXPECT_EQ(sink->removed, (QList<int> {ArchiveMeasurements, ArchiveEvents}));
    // The three measurements come first, so mid(3) leaves the events. Had the reference kept the
    // state 0x03 of the broken read, the row at 5 would count as unchanged and its point, just
    // removed, would be lost.
    EXPECT_EQ(sink->points.mid(3), QStringList {"state 5 00000011"});
}

TEST_F(ArchiveLink, ACancelledReadNeitherFillsItsDownloadNorEndsTheNextEntry)
{
    const auto sink = download();
    run({"\r\n" + measurementRow(0, 230, 200, 400) + "\r\n"});
    link.BitBtn13Click(); // "Cancel" ends with "Clear Queue"
    EXPECT_EQ(link.archiveDownloadsRunning(), 0);
    link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    // What was still on its way for the cancelled read.
    link.IdTelnet1DataAvailable(measurementRow(10, 231, 200, 400) + "\r\n" + measurementRow(20, 232, 200, 400)
                                + "\r\n>");
    // The late rows must not reach the sink, and the late prompt must not be taken as the end of
    // get_data, which is still in the queue below.
    EXPECT_EQ(sink->points, QStringList {"mea 0 V230 T H"});
    EXPECT_TRUE(sink->completed.isEmpty());
    EXPECT_EQ(link.CommandInQueue(), 1);
    EXPECT_EQ(probe.count(QStringLiteral("End of command get_archive_data")), 0);
}

// Six entries wait, three for each download. The skipped ones get no reply: they are run with no
// chunks, and a direct call of Timer4Timer follows.
TEST_F(ArchiveLink, EachDownloadGetsItsOwnRowsAndStartsFromAnEmptyReference)
{
    const auto first = download(false, true, false);
    const auto second = download(false, true, false);
    run({}); // skip_archive_data of the first
    link.Timer4Timer();
    run({reply({eventsRow(1, 0x01, 0x04)})});
    run({});
    link.Timer4Timer();
    EXPECT_EQ(finished, 1);
    run({});
    link.Timer4Timer();
    // The second download's first row equals the first download's last one, and still gives its points.
    run({reply({eventsRow(2, 0x01, 0x04)})});
    run({});
    link.Timer4Timer();
    EXPECT_EQ(first->points,
              (QStringList {"alarm 1 00000100" + Zeros8 + Zeros8 + Zeros8, "state 1 00000001"}));
    EXPECT_EQ(second->points,
              (QStringList {"alarm 2 00000100" + Zeros8 + Zeros8 + Zeros8, "state 2 00000001"}));
    EXPECT_EQ(first->completed, (QList<int> {1, 2, 3}));
    EXPECT_EQ(second->completed, (QList<int> {1, 2, 3}));
    EXPECT_EQ(finished, 2);
}

TEST_F(ArchiveLink, AReadThatLeavesTheQueueWithoutItsPromptStillEndsItsKind)
{
    const auto sink = download(true, true, true);
    run({"\r\n" + measurementRow(0, 230, 200, 400) + "\r\n"});
    link.ClearCommandQueue(); // given up without its ">"
    // No prompt came to end the read, so the test sets the flag itself before the next entry is
    // started.
    link.LinkReady = true;
    run({reply({eventsRow(1, 1)})});
    EXPECT_EQ(sink->completed, (QList<int> {ArchiveMeasurements, ArchiveEvents}));
    run({});
    link.ClearCommandQueue();
    link.LinkReady = true;
    // The kind is checked after a following entry has started. Settings are the last of the
    // download, so an ordinary command serves as that entry.
    link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    run({});
    EXPECT_EQ(sink->completed, (QList<int> {1, 2, 3}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(link.archiveDownloadsRunning(), 0);
}

TEST_F(ArchiveLink, RowsWithoutALiveDownloadAreDropped)
{
    auto sink = download();
    // Watches the sink without owning it, so expired() below shows that the link holds no
    // reference that would keep it alive.
    std::weak_ptr<RecordingSink> watch = sink;
    sink.reset(); // the window was freed
    // With no sink the rows go nowhere, but the read runs its course: the "(no data)" line is
    // still echoed, and the prompt takes the entry off, leaving two of three.
    run({reply({measurementRow(0, 230, 200, 400), QByteArrayLiteral("(no data)")})});
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(probe.count(QStringLiteral("(no data)")), 1);
    EXPECT_EQ(link.CommandInQueue(), 2);

    // An archive read queued by other means belongs to no download.
    link.BitBtn13Click();
    // It has the name of a download's entry, but the name alone must not tie it to one: its row
    // moves no progress bar, and its prompt still empties the queue.
    link.PutCommandToQueue(QStringLiteral("get_archive_data"), QStringLiteral("get --type mea  --from x"));
    run({reply({measurementRow(0, 230, 200, 400)})});
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_EQ(link.CommandInQueue(), 0);
}

} // namespace
