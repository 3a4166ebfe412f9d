// The archive request texts, the step table and the automatic step.
#include "ArchiveRequest.h"

#include <cmath>

// The 0 of position 1 is not sent as a step; archiveRequest calls ArchiveStep for that position
// instead.
const OneBasedArray<TGSteps, 13> GSteps = {{
        {"auto", 0},
        {"1sec", 1},
        {"2sec", 2},
        {"5sec", 5},
        {"10sec", 10},
        {"30sec", 30},
        {"1min", 60},
        {"2min", 120},
        {"5min", 300},
        {"10min", 600},
        {"30min", 1800},
        {"1hour", 3600},
        {"2hours", 7200},
}};

const OneBasedArray<TGFunc, 4> GFunc = {{
        {"none", "none", 0},
        {"minimum", "min", 1},
        {"maximum", "max", 2},
        {"average", "avg", 3},
}};

namespace {

// The request pieces of each kind: its read's tag and the text before the period, its skip entry.
struct KindRequest
{
    const char *readTag;
    const char *prefix;
    const char *skipTag;
};
// Ordered by ArchiveKind, as archiveRequest reads entry kind - 1. A new kind needs its row at the
// matching place.
const KindRequest KindRequests[] = {
        {"get_archive_data", "get --type mea ", "skip_archive_data"},
        {"get_archive_events", "get --type evt", "skip_archive_events"},
        {"get_archive_sett", "get --type set", "skip_archive_sett"},
};
const QString StepOption = QStringLiteral(" --step ");

constexpr int AutoStepPosition = 1;
constexpr double AutoStepDivisor = 2500;

QString hourText(const QString &date, int hour)
{
    return date + QLatin1Char(' ') + QString::number(hour) + QStringLiteral(":00:00");
}

} // namespace

QString ArchivePeriod::caption() const
{
    return QStringLiteral("Charts from ") + startText() + QStringLiteral(" to ") + stopText();
}

QString ArchivePeriod::startText() const
{
    return hourText(startDate, startHour);
}

QString ArchivePeriod::stopText() const
{
    return hourText(stopDate, stopHour);
}

// TDateTime counts days, and hours as fractions of a day are mostly inexact in binary. Rounding
// restores whole seconds, so three hours give 10800 and not 10799.
qint64 ArchivePeriod::seconds() const
{
    return std::llround((stop - start) * 86400.0);
}

ArchivePeriod archivePeriod(TDateTime startDate, int startHour, TDateTime stopDate, int stopHour)
{
    ArchivePeriod period;
    period.startHour = startHour;
    period.stopHour = stopHour;
    // floor drops the time of day before the hour is added. Hours up to 23 stay within the day, so
    // the date texts below still name the chosen dates.
    period.start = std::floor(startDate) + startHour / 24.0;
    period.stop = std::floor(stopDate) + stopHour / 24.0;
    period.startDate = Formats::DateToStr(period.start);
    period.stopDate = Formats::DateToStr(period.stop);
    return period;
}

qint32 ArchiveStep(TDateTime start, TDateTime stop)
{
    const qint64 seconds = std::llround((stop - start) * 86400.0);
    // Aims at roughly 2500 rows per period: three hours are 10800 s, 4.32 rounded to 4, and seven
    // days are 604800 s, 241.92 rounded to 242.
    const auto step = qint32(std::nearbyint(double(seconds) / AutoStepDivisor));
    return step == 0 ? 1 : step;
}

// Fills one entry per kind, wanted or not, so an entry's index is its kind minus 1. stepPosition
// must be 1 to 13, the positions of GSteps.
ArchiveRequest archiveRequest(const ArchivePeriod &period, const std::array<bool, 4> &kinds, int stepPosition)
{
    ArchiveRequest request;
    // " --from D1/H1 --to D2/H2"
    const QString range = QStringLiteral(" --from ") + period.startDate + QLatin1Char('/')
            + QString::number(period.startHour) + QStringLiteral(" --to ") + period.stopDate
            + QLatin1Char('/') + QString::number(period.stopHour);
    for (int kind = ArchiveMeasurements; kind <= ArchiveSettings; ++kind) {
        const KindRequest &pieces = KindRequests[kind - 1];
        PduLink::ArchiveEntry &entry = request.entries[size_t(kind - 1)];
        if (!kinds[size_t(kind)]) {
            // A skip entry carries only its tag; no request text is set for it.
            entry.tag = QString::fromLatin1(pieces.skipTag);
            continue;
        }
        entry.tag = QString::fromLatin1(pieces.readTag);
        entry.text = QString::fromLatin1(pieces.prefix);
        if (kind == ArchiveMeasurements) {
            const qint32 step = stepPosition == AutoStepPosition ? ArchiveStep(period.start, period.stop)
                                                                 : GSteps[stepPosition].Seconds;
            // A step of 1 is left out of the text, and stepSeconds then keeps its initial 1, so
            // the row count below holds in both cases.
            if (step >= 2) {
                entry.text += StepOption + QString::number(step);
                request.stepSeconds = step;
            }
            // Whole division: three hours at the automatic step of 4 s give 2700 rows.
            request.measurementRows = period.seconds() / request.stepSeconds;
        }
        entry.text += range;
    }
    return request;
}
