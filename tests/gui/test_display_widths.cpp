// Every value label of the tabs is wide enough for the widest text its field can produce: the texts are
// made by the conversions over the whole range of the field, and measured with the label's own font.
#include "ControlLookup.h"
#include "Conversions.h"
#include "Formats.h"
#include "TForm1.h"
#include "WindowTestKit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace WindowTestKit;

namespace {

using Texts = std::function<QStringList()>;

// The plain fields are walked from 0 to this value, 65535, so each of their 65536 readings is
// converted. The bounds are qint64 because over() negates powers of ten and multiplies them past
// the 32-bit range.
constexpr qint64 Hex4Max = 0xFFFF;
constexpr qint64 Hex2Max = 0xFF;
constexpr qint64 Int32Min = std::numeric_limits<qint32>::min();
constexpr qint64 Int32Max = std::numeric_limits<qint32>::max();

// The texts of a field for every value lo..hi; for a range too large to walk, its ends and every value
// where the number of digits changes (the texts grow only with their digits).
Texts over(qint64 lo, qint64 hi, std::function<QString(qint64)> text)
{
    // Nothing is converted yet. The returned function holds copies of the bounds and of the
    // conversion, so it stays usable after over() returns, and the texts are built when a test
    // calls it.
    return [=] {
        QStringList texts;
        // A field of 0..65535 has a difference of 65535 and is walked in full. 0..524280 and the
        // whole qint32 range take the sampled path below.
        if (hi - lo <= 0x10000) {
            for (qint64 v = lo; v <= hi; ++v)
                texts.append(text(v));
            return texts;
        }
        QList<qint64> values {lo, hi};
        // For 0..524280 this adds 0, 1, 9, 10, 99, 100 and so on up to 99999 and 100000. The loop
        // goes on while either sign still has a power in range, and the filter drops values
        // outside lo..hi. Repeated values, such as zero, do no harm because the texts are later
        // gathered in a set.
        for (qint64 p = 1; p <= hi || -p >= lo; p *= 10)
            for (qint64 v : {p - 1, p, -(p - 1), -p})
                if (v >= lo && v <= hi)
                    values.append(v);
        for (qint64 v : values)
            texts.append(text(v));
        return texts;
    };
}

Texts fixed(QStringList texts)
{
    return [=] {
        return texts;
    };
}

Texts both(std::initializer_list<Texts> parts)
{
    // The array behind an initializer_list ends with the calling expression, so the parts are
    // copied into a list that the returned function can own.
    QList<Texts> all(parts);
    return [=] {
        QStringList texts;
        for (const Texts &part : all)
            texts += part();
        return texts;
    };
}

QString withUnit(const QString &number, const char *unit)
{
    return number + QLatin1String(unit);
}

// The fields by their value texts, as the filling and the editors write them.
const Texts Hundredths = over(0, Hex4Max, [](qint64 v) { return withUnit(formatFixed(v, 2, 1), "[A]"); });
// The first argument stays at its maximum while the second walks its range, so 65536 texts stand
// for the full grid of pairs.
const Texts SlotPower = over(0, Hex4Max, [](qint64 c) {
    return withUnit(formatFixed(WyliczVA(qint32(Hex4Max), qint32(c)), 0, 4), "[VA]");
});
// The top is eight times that of one slot, 524280, in step with the eight labels of
// DashboardSlotCurrent. That is too many to walk, so over() samples it.
const Texts PduCurrent = over(0, 8 * Hex4Max, [](qint64 v) { return withUnit(formatFixed(v, 2, 1), "[A]"); });
const Texts PduPower = over(0, 8 * Hex4Max, [](qint64 c) {
    return withUnit(formatFixed(WyliczVA(qint32(Hex4Max), qint32(c)), 0, 4), "[VA]");
});
const Texts Volts = over(0, Hex4Max, [](qint64 v) { return withUnit(formatFixed(v, 0, 3), "[V]"); });
const Texts Celsius = over(0, Hex4Max, [](qint64 v) { return withUnit(formatFixed(v, 1, 2), "[C]"); });
const Texts Percent = over(0, Hex4Max, [](qint64 v) { return withUnit(formatFixed(v, 1, 2), "[%]"); });
const Texts MinSec = over(0, Hex4Max, [](qint64 v) { return ValToMinSec(qint32(v)); });
const Texts MasterSlave = over(0, Hex4Max, [](qint64 v) { return MS_Convert(qint32(v)); });
const Texts Thermostat = over(0, Hex4Max, [](qint64 v) { return Term_Convert(qint32(v)); });
const Texts Humidistat = over(0, Hex4Max, [](qint64 v) { return Hum_Convert(qint32(v)); });
const Texts CurrentLimit = over(0, Hex4Max, [](qint64 v) { return Curr_Convert(qint32(v)); });
const Texts Units = fixed({QStringLiteral("VoltAmper"), QStringLiteral("Amper")});
// The bounds are those of a qint32, so the sample includes the negative end, "-2147483648[days]",
// whose minus sign takes room as well.
const Texts MemoryPeriod =
        over(Int32Min, Int32Max, [](qint64 v) { return QString::number(v) + QStringLiteral("[days]"); });
const Texts SdCardSize = over(Int32Min, Int32Max,
                              [](qint64 v) { return Formats::FormatThousands(v) + QStringLiteral("[KiB]"); });
const Texts Byte = over(0, Hex2Max, [](qint64 v) { return QString::number(v); });
const Texts Word = over(0, Hex4Max, [](qint64 v) { return QString::number(v); });
// The time zone as the up-down writes it; the device's own text has no bound and is shown as it comes.
const Texts TimeZone =
        over(-14, 14, [](qint64 v) { return v >= 0 ? QStringLiteral("+%1").arg(v) : QString::number(v); });
const Texts Agent = over(1, 6, [](qint64 v) { return QString::number(v); });

// prefix + first .. prefix + last: "Label30" with 1..8 gives Label301..Label308.
QStringList numbered(const char *prefix, int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names.append(QString::fromLatin1(prefix) + QString::number(n));
    return names;
}

QStringList family(const char *prefix, int count = 8)
{
    return numbered(prefix, 1, count);
}

struct WidthCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char *title;
    QStringList labels;
    Texts texts;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WidthCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WidthCase &c, std::ostream *os)
{
    *os << c.title;
}

// The entries copy the field functions defined above. Objects of one source file are initialised
// in the order of their definition, so a field defined below this list would be copied while still
// empty. A label that shows several parameters, such as Label241, takes the joined texts of them
// all.
const QList<WidthCase> Cases = {
        {"DashboardSlotCurrent", QStringList {QStringLiteral("Label11")} + numbered("Label", 22, 28),
         Hundredths},
        {"DashboardSlotPower", numbered("Label", 36, 43), SlotPower},
        {"DashboardPduCurrent", {QStringLiteral("Label33")}, PduCurrent},
        {"DashboardPduPower", {QStringLiteral("Label35")}, PduPower},
        {"DashboardVoltage", {QStringLiteral("Label31")}, Volts},
        {"DashboardTemperature", {QStringLiteral("Label49")}, Celsius},
        {"DashboardHumidity", {QStringLiteral("Label51")}, Percent},
        {"SoftStartDelay", family("Label30") << QStringLiteral("Label107"), MinSec},
        {"MasterSlaveSetting", family("Label33") << QStringLiteral("Label99"), MasterSlave},
        {"ThermostatLimits",
         family("Label34") + family("Label35") << QStringLiteral("Label150") << QStringLiteral("Label152"),
         Thermostat},
        {"HumidistatLimits",
         family("Label37") + family("Label38") << QStringLiteral("Label183") << QStringLiteral("Label184"),
         Humidistat},
        {"AlarmsOneLimits",
         family("Label40") + family("Label41") << QStringLiteral("Label230") << QStringLiteral("Label231"),
         CurrentLimit},
        {"AlarmsTwoCurrent", {QStringLiteral("Label511"), QStringLiteral("Label501")}, CurrentLimit},
        {"AlarmsTwoVoltage", {QStringLiteral("Label512"), QStringLiteral("Label502")}, Volts},
        {"AlarmsTwoTemperature", {QStringLiteral("Label513"), QStringLiteral("Label503")}, Celsius},
        {"AlarmsTwoHumidity", {QStringLiteral("Label514"), QStringLiteral("Label504")}, Percent},
        {"AlarmsTwoEditors",
         {QStringLiteral("Label237"), QStringLiteral("Label238")},
         both({CurrentLimit, Volts, Celsius, Percent})},
        {"PduUnits", {QStringLiteral("Label521")}, Units},
        {"DeltaMasterSlave", {QStringLiteral("Label522")}, MinSec},
        {"DeltaTemperature", {QStringLiteral("Label523")}, Thermostat},
        {"DeltaHumidity", {QStringLiteral("Label524")}, Humidistat},
        {"MemoryPeriod", {QStringLiteral("Label525")}, MemoryPeriod},
        {"PduSettingEditor",
         {QStringLiteral("Label241")},
         both({Units, MinSec, Thermostat, Humidistat, MemoryPeriod})},
        {"SdCard", {QStringLiteral("Label240"), QStringLiteral("Label264")}, SdCardSize},
        {"TechDataBytes",
         family("Label111") + family("Label112", 6)
                 << QStringLiteral("Label136") << QStringLiteral("Label259") << QStringLiteral("Label261"),
         Byte},
        {"TechDataEnergy", family("Label113"), Word},
        {"TimeZone", {QStringLiteral("Label208")}, TimeZone},
        {"SnmpAgent", {QStringLiteral("Label205")}, Agent},
};

class ValueLabelWidth : public SharedWindowTest, public ::testing::WithParamInterface<WidthCase>
{
};

// Every digit of the texts made the font's widest digit: at least as wide as the text itself, and the
// many values of a field fold into a few texts to measure.
QSet<QString> withWidestDigits(const QStringList &texts, const QFontMetrics &metrics)
{
    // Digits may differ in width in a proportional font. On a tie the earlier digit stays, which
    // changes nothing in the measured width.
    QChar widestDigit = u'0';
    for (QChar d = u'1'; d <= u'9'; d = QChar(d.unicode() + 1))
        if (metrics.horizontalAdvance(d) > metrics.horizontalAdvance(widestDigit))
            widestDigit = d;
    QSet<QString> folded;
    // The loop works on a copy, so the caller's texts stay as they are for the next label. If 8
    // were the widest digit, "1.25[A]" and "9.95[A]" would both become "8.88[A]" and be measured
    // once.
    for (QString text : texts) {
        for (QChar &c : text)
            if (c.isDigit())
                c = widestDigit;
        folded.insert(text);
    }
    return folded;
}

TEST_P(ValueLabelWidth, FitsTheWidestTextOfItsField)
{
    const QStringList texts = GetParam().texts();
    // With no texts the loops below would check nothing and the case would pass.
    ASSERT_FALSE(texts.isEmpty());
    for (const QString &name : GetParam().labels) {
        const QLabel *label = findControl<QLabel>(window, name);
        // The folding is repeated for each label, because the widest digit depends on that label's
        // font.
        const QFontMetrics metrics(label->font());
        // The contents rectangle leaves out the frame and the contents margins, so it is narrower
        // than the label wherever these are set.
        const int room = label->contentsRect().width();
        for (const QString &text : withWidestDigits(texts, metrics))
            EXPECT_LE(metrics.horizontalAdvance(text), room)
                    << name.toStdString() << ": \"" << text.toStdString() << "\" in " << room << " pixels";
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, ValueLabelWidth, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.title); });

} // namespace
