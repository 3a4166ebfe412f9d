// The archive request: the step table, the automatic step, the period of whole hours and the three
// entries a download queues, with their exact texts.
#include "ArchiveRequest.h"

#include <gtest/gtest.h>

namespace {

// An impossible date is reported as a failure, but the test goes on with whatever value holds. It
// has to be EXPECT here: a fatal ASSERT may only stand in a function that returns void.
TDateTime date(int year, int month, int day)
{
    TDateTime value = 0;
    EXPECT_TRUE(Formats::TryEncodeDate(year, month, day, value));
    return value;
}

// Pins the positions of both tables, because callers pick a step by position: 1 is auto, 2 is
// 1sec, 7 is 1min and 13 is 2hours. Inserting or reordering an entry would change what a stored
// position means.
TEST(StepTable, NamesAndSeconds)
{
    const char *names[] = {"auto", "1sec", "2sec",  "5sec",  "10sec", "30sec", "1min",
                           "2min", "5min", "10min", "30min", "1hour", "2hours"};
    const int seconds[] = {0, 1, 2, 5, 10, 30, 60, 120, 300, 600, 1800, 3600, 7200};
    // GSteps is read from 1 while the expected arrays start at 0, hence i - 1. Position 12, for
    // example, is compared with names[11] "1hour" and seconds[11] 3600.
    for (int i = 1; i <= 13; ++i) {
        EXPECT_STREQ(GSteps[i].Name, names[i - 1]);
        EXPECT_EQ(GSteps[i].Seconds, seconds[i - 1]);
    }
    // GFunc is read from 1 as well, and its Code is not its position: the entry at 3 carries code
    // 2.
    EXPECT_STREQ(GFunc[1].Name, "none");
    EXPECT_STREQ(GFunc[4].Name, "average");
    EXPECT_STREQ(GFunc[4].Arg, "avg");
    EXPECT_EQ(GFunc[3].Code, 2);
}

// One period length in hours and the step in seconds that the automatic choice must give for it.
struct StepCase
{
    double hours;
    int step;
};

class AutomaticStep : public ::testing::TestWithParam<StepCase>
{
};

// The step is the period's seconds divided by 2500, rounded to the nearest whole second and never
// below 1. Two hours give 7200 / 2500 = 2.88, so 3; three hours give 4.32, so 4; a day gives
// 34.56, so 35; a week gives 241.92, so 242. The empty period would give 0 and has to come out as
// 1.
TEST_P(AutomaticStep, IsTheSecondsOver2500Rounded)
{
    const TDateTime start = date(2024, 3, 5);
    // TDateTime counts days, so the hours are divided by 24 before they are added.
    EXPECT_EQ(ArchiveStep(start, start + GetParam().hours / 24), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Periods, AutomaticStep,
                         ::testing::Values(StepCase {1, 1}, StepCase {2, 3}, StepCase {3, 4},
                                           StepCase {24, 35}, StepCase {168, 242}, StepCase {0, 1}));

// Each end is built from a date and an hour: the fractions 0.7 and 0.2 have to vanish before 22
// and 1 hours are added. The period crosses midnight, so the hour of the end is smaller than that
// of the start.
TEST(Period, IsTheDatesDaysPlusWholeHours)
{
    // The date editor's value may carry a time of day; only its date counts.
    const ArchivePeriod period = archivePeriod(date(2024, 3, 5) + 0.7, 22, date(2024, 3, 6) + 0.2, 1);
    EXPECT_DOUBLE_EQ(period.start, date(2024, 3, 5) + 22.0 / 24);
    EXPECT_DOUBLE_EQ(period.stop, date(2024, 3, 6) + 1.0 / 24);
    // The hour is written without a leading zero, 1:00:00 and not 01:00:00, while month and day
    // keep theirs.
    EXPECT_EQ(period.caption(), QStringLiteral("Charts from 2024.03.05 22:00:00 to 2024.03.06 1:00:00"));
    EXPECT_EQ(period.startText(), QStringLiteral("2024.03.05 22:00:00"));
    EXPECT_EQ(period.stopText(), QStringLiteral("2024.03.06 1:00:00"));
    // From 22:00 to 1:00 on the next day are three hours, 10800 seconds. The value must be exact
    // although both ends are fractions of a day.
    EXPECT_EQ(period.seconds(), 3 * 3600);
}

// The input of one request and everything expected of it. The tags and texts are in queue order:
// measurements, events, settings.
struct RequestCase
{
    const char *name;
    int fromDay, fromHour, toDay, toHour; // days of March 2024
    // Indexed by kind from 1 to 3: measurements, events, settings. Element 0 belongs to no kind
    // and stays false in these cases.
    std::array<bool, 4> kinds;
    // A position in GSteps, not a number of seconds: 1 lets the period decide, 7 means 60 seconds.
    int stepPosition;
    std::array<const char *, 3> tags;
    std::array<const char *, 3> texts;
    int stepSeconds;
};

// GoogleTest finds this overload through the namespace of RequestCase and uses it to print the
// parameter. Without it a failure would show the raw bytes of the struct.
void PrintTo(const RequestCase &c, std::ostream *os)
{
    *os << c.name;
}

class Request : public ::testing::TestWithParam<RequestCase>
{
};

// Three entries are expected even when a kind is not wanted; such an entry keeps its place with a
// skip tag and an empty text.
TEST_P(Request, QueuesThreeEntriesWithTheirTexts)
{
    const RequestCase &c = GetParam();
    const ArchiveRequest request = archiveRequest(
            archivePeriod(date(2024, 3, c.fromDay), c.fromHour, date(2024, 3, c.toDay), c.toHour), c.kinds,
            c.stepPosition);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(request.entries[size_t(i)].tag, QString::fromLatin1(c.tags[size_t(i)])) << i;
        EXPECT_EQ(request.entries[size_t(i)].text, QString::fromLatin1(c.texts[size_t(i)])) << i;
    }
    // The step is checked apart from the texts, because a step of 1 second does not appear in
    // them.
    EXPECT_EQ(request.stepSeconds, c.stepSeconds);
}

// All three kinds wanted; the leading false fills the unused element 0.
constexpr std::array<bool, 4> All = {false, true, true, true};
constexpr std::array<const char *, 3> Reads = {"get_archive_data", "get_archive_events", "get_archive_sett"};

// Only the measurement text carries a step, and only one above 1 second; the two spaces after
// "mea" stay either way. Auto over three hours gives 10800 / 2500 = 4.32, so "--step 4"; over one
// hour it gives 1.44, so 1 and no step. A chosen step is not limited by the period: 7200 seconds
// is sent for a single hour. Without measurements the chosen step is dropped, so EventsOnly
// expects 1 although position 13 stands for 7200.
INSTANTIATE_TEST_SUITE_P(
        Texts, Request,
        ::testing::Values(RequestCase {"ThreeHoursAutoStepsBy4",
                                       5,
                                       7,
                                       5,
                                       10,
                                       All,
                                       1,
                                       Reads,
                                       {"get --type mea  --step 4 --from 2024.03.05/7 --to 2024.03.05/10",
                                        "get --type evt --from 2024.03.05/7 --to 2024.03.05/10",
                                        "get --type set --from 2024.03.05/7 --to 2024.03.05/10"},
                                       4},
                          RequestCase {"OneHourAutoHasNoStep",
                                       5,
                                       7,
                                       5,
                                       8,
                                       All,
                                       1,
                                       Reads,
                                       {"get --type mea  --from 2024.03.05/7 --to 2024.03.05/8",
                                        "get --type evt --from 2024.03.05/7 --to 2024.03.05/8",
                                        "get --type set --from 2024.03.05/7 --to 2024.03.05/8"},
                                       1},
                          RequestCase {"OneSecondStepHasNoStepEither",
                                       5,
                                       7,
                                       5,
                                       9,
                                       All,
                                       2,
                                       Reads,
                                       {"get --type mea  --from 2024.03.05/7 --to 2024.03.05/9",
                                        "get --type evt --from 2024.03.05/7 --to 2024.03.05/9",
                                        "get --type set --from 2024.03.05/7 --to 2024.03.05/9"},
                                       1},
                          RequestCase {"OverMidnight",
                                       5,
                                       22,
                                       6,
                                       1,
                                       All,
                                       7,
                                       Reads,
                                       {"get --type mea  --step 60 --from 2024.03.05/22 --to 2024.03.06/1",
                                        "get --type evt --from 2024.03.05/22 --to 2024.03.06/1",
                                        "get --type set --from 2024.03.05/22 --to 2024.03.06/1"},
                                       60},
                          RequestCase {"StartedAt2330WithTheEditorsLeftAlone",
                                       5,
                                       21,
                                       6,
                                       0,
                                       All,
                                       1,
                                       Reads,
                                       {"get --type mea  --step 4 --from 2024.03.05/21 --to 2024.03.06/0",
                                        "get --type evt --from 2024.03.05/21 --to 2024.03.06/0",
                                        "get --type set --from 2024.03.05/21 --to 2024.03.06/0"},
                                       4},
                          RequestCase {"TwoHoursStepWhateverThePeriod",
                                       5,
                                       7,
                                       5,
                                       8,
                                       All,
                                       13,
                                       Reads,
                                       {"get --type mea  --step 7200 --from 2024.03.05/7 --to 2024.03.05/8",
                                        "get --type evt --from 2024.03.05/7 --to 2024.03.05/8",
                                        "get --type set --from 2024.03.05/7 --to 2024.03.05/8"},
                                       7200},
                          RequestCase {"EventsOnly",
                                       5,
                                       7,
                                       5,
                                       8,
                                       {false, false, true, false},
                                       13,
                                       {"skip_archive_data", "get_archive_events", "skip_archive_sett"},
                                       {"", "get --type evt --from 2024.03.05/7 --to 2024.03.05/8", ""},
                                       1}),
        [](const auto &info) { return std::string(info.param.name); });

// The row count is the period's seconds divided by the step in whole numbers. This plain test does
// not mix with the parameterized ones, which are registered under the name Texts/Request.
TEST(Request, CountsTheMeasurementRowsAtItsStep)
{
    const TDateTime day = date(2024, 3, 1);
    // Position 2 is the 1 second step: 30 days of 86400 seconds give 2592000 rows.
    EXPECT_EQ(archiveRequest(archivePeriod(day, 0, day + 30, 0), All, 2).measurementRows, 2592000);
    // A week on auto has a step of 242 seconds, and 604800 / 242 = 2499.17 is cut to 2499 rows.
    EXPECT_EQ(archiveRequest(archivePeriod(day, 0, day + 7, 0), All, 1).measurementRows, 604800 / 242);
    // One hour on auto falls to a step of 1 second, so there is a row for each of its 3600
    // seconds.
    EXPECT_EQ(archiveRequest(archivePeriod(day, 0, day, 1), All, 1).measurementRows, 3600);
    // The same 30 days with the measurements not wanted count no rows at all, whatever the step.
    EXPECT_EQ(
            archiveRequest(archivePeriod(day, 0, day + 30, 0), {false, false, true, true}, 2).measurementRows,
            0);
}

} // namespace
