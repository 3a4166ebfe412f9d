// The Commits of the slot-function and alarm tabs, and the MANAGEMENT on/off toggle: each turns what its
// tab shows into a "set" write, then pauses and reads the device back.
#include "TForm1.h"

#include "CommitQueue.h"
#include "CommitValues.h"
#include "ControlLookup.h"
#include "HexPayload.h"

#include <QComboBox>
#include <QLabel>

#include <array>
#include <vector>

namespace {

// One column of per-slot value labels: prefix + 1 .. prefix + 8.
struct SlotColumn
{
    const char *prefix;
    const char *caption;
    // Held by reference, so the CommitValue must outlive the table that names it.
    const CommitValue &value;
};

// A tab whose write carries the columns' values slot by slot, 16 bits each, slot 1 first.
struct SlotCommit
{
    const char *tag;
    const char *tab;
    // The order of the columns is the order of the values within each slot; swapping two of them
    // changes the payload.
    std::vector<SlotColumn> columns;
};

const SlotCommit SoftStart {"set_soft", "SOFT-START", {{"Label30", "Delay", CommitValues::SoftStartDelay}}};
const SlotCommit MasterSlave {"set_ms", "MASTER-SLAVE", {{"Label33", "Setting", CommitValues::MasterSlave}}};
// Two columns give 16 values, sent as min and max of slot 1, then min and max of slot 2, up to
// slot 8.
const SlotCommit Thermostat {
        "set_therm",
        "THERMOSTAT",
        {{"Label34", "T(min)", CommitValues::Thermostat}, {"Label35", "T(max)", CommitValues::Thermostat}}};
const SlotCommit Humidistat {
        "set_hum",
        "HUMIDISTAT",
        {{"Label37", "H(min)", CommitValues::Humidistat}, {"Label38", "H(max)", CommitValues::Humidistat}}};
// The "PDU Current" row of ALARMS II uses this tag too. The texts differ in origin: here it comes
// from TagTable, there from the row's keyword.
const SlotCommit Alarms1 {
        "set_cur_al",
        "ALARMS I",
        {{"Label40", "I(min)", CommitValues::SlotCurrent}, {"Label41", "I(max)", CommitValues::SlotCurrent}}};

// ALARMS II, one row per item of ComboBox5; the minimum in Label511 + i, the maximum in Label501 + i.
struct PduLimitRow
{
    const char *item;
    const char *tag;
    // The command text up to its payload, ending in the blank that separates the two. It is
    // spelled out per row because three rows share the tag set_pdu_al, so the tag alone cannot
    // select it.
    const char *keyword;
    const CommitValue &value;
};
// Indexed by the current index of ComboBox5, so the rows must keep the order of its items. The
// item text itself is used only to name the field in an error.
const std::array<PduLimitRow, 4> PduLimitRows {{
        {"PDU Current", "set_cur_al", "set al_pcur ", CommitValues::PduCurrent},
        {"PDU Voltage", "set_pdu_al", "set al_volt ", CommitValues::PduVoltage},
        {"Temperature", "set_pdu_al", "set al_temp ", CommitValues::PduTemperature},
        {"Humidity", "set_pdu_al", "set al_hum ", CommitValues::PduHumidity},
}};

// The values a slot tab shows, in payload order; nothing is queued when one is refused.
std::vector<qint32> slotValues(const TForm1 *window, const SlotCommit &commit)
{
    std::vector<qint32> values;
    for (int s = 1; s <= 8; ++s) {
        // Slots form the outer loop and columns the inner one, which interleaves the columns. For
        // THERMOSTAT values[2] is T(min) of slot 2 and values[3] is T(max) of slot 2.
        for (const SlotColumn &column : commit.columns) {
            const QString field = QStringLiteral("%1 %2, slot %3")
                                          .arg(QLatin1String(commit.tab), QLatin1String(column.caption))
                                          .arg(s);
            const QString text = findControl<QLabel>(window, QString::fromLatin1(column.prefix), s)->text();
            values.push_back(CommitValues::read(text, column.value, field));
        }
    }
    return values;
}

// Packs the values one after another from position 1, two positions each. Eight values start at 1,
// 3, up to 15 and leave index at 17, so hex(16) covers exactly what was filled; two values give
// hex(4).
QString words(const std::vector<qint32> &values)
{
    PayloadBuffer payload;
    int index = 1;
    for (qint32 value : values) {
        payload.setWord(index, value);
        index += 2;
    }
    return payload.hex(index - 1);
}

// The write, the pause and the full read-back of a slot tab.
void queueSlotWrite(PduLink &link, const QString &tag, const QString &text)
{
    // The queue keeps these in call order, so the pause has to be put between the write and the
    // reads.
    CommitQueue::putWriteText(link, tag, text);
    CommitQueue::putPause(link);
    link.GetData_();
}

// Gate, label readings and the optional check all come before the one line that queues, so an
// exception from any of them sends nothing. The check is a plain function pointer: a lambda passed
// here cannot capture, and it refuses the values by throwing.
void commitSlotValues(TForm1 *window, const SlotCommit &commit,
                      void (*check)(const std::vector<qint32> &) = nullptr)
{
    window->requireDeviceValues({}, QString::fromLatin1(commit.tab));
    const std::vector<qint32> values = slotValues(window, commit);
    if (check)
        check(values);
    const QString tag = QString::fromLatin1(commit.tag);
    queueSlotWrite(window->link(), tag, TagTable::commandText(tag) + words(values));
}

} // namespace

void TForm1::BitBtn45Click()
{
    CommitQueue::flipSelectedLamp(this, QStringLiteral("SpinEdit2"), QStringLiteral("uELED20"));
    // Follows the flip because it copies the selected row into the editor; called earlier it would
    // copy the lamp's old state.
    SpinEdit2Change();
}

void TForm1::BitBtn43Click()
{
    requireDeviceValues({}, QStringLiteral("MANAGEMENT"));
    const QString tag = QStringLiteral("set_maintenance");
    // The payload is taken from the lamps as a mask, not from value labels, so this Commit
    // bypasses commitSlotValues and shares only the queuing.
    queueSlotWrite(m_link, tag,
                   TagTable::commandText(tag) + CommitQueue::greenLampsMask(this, QStringLiteral("uELED20")));
}

void TForm1::BitBtn20Click()
{
    commitSlotValues(this, SoftStart);
}

void TForm1::BitBtn27Click()
{
    commitSlotValues(this, MasterSlave, [](const std::vector<qint32> &values) {
        // The device has one master slot at the most.
        QStringList masters;
        // MASTER-SLAVE has a single column, so values[i] belongs to slot i + 1.
        for (std::size_t i = 0; i < values.size(); ++i) {
            // A value of 2 or more counts as a master. With 2 in slots 2 and 5 the message lists
            // "2, 5"; a tab without a master passes.
            if (values[i] >= 2)
                masters.append(QString::number(i + 1));
        }
        if (masters.size() > 1)
            throw ZudavError(QStringLiteral("MASTER-SLAVE shows more than one master (slots %1): nothing was "
                                            "sent.")
                                     .arg(masters.join(QStringLiteral(", "))));
    });
}

void TForm1::BitBtn31Click()
{
    commitSlotValues(this, Thermostat);
}

void TForm1::BitBtn37Click()
{
    commitSlotValues(this, Humidistat);
}

void TForm1::BitBtn46Click()
{
    commitSlotValues(this, Alarms1);
}

void TForm1::BitBtn52Click()
{
    requireDeviceValues({}, QStringLiteral("ALARMS II"));
    // The index is -1 when no item is selected; the range test then skips the write.
    const int i = findControl<QComboBox>(this, QStringLiteral("ComboBox5"))->currentIndex();
    if (i >= 0 && i < int(PduLimitRows.size())) {
        const PduLimitRow &row = PduLimitRows[i];
        const auto value = [&](const char *prefix, const char *caption) {
            const QString field =
                    QStringLiteral("ALARMS II %1 %2").arg(QLatin1String(row.item), QLatin1String(caption));
            // Labels are numbered from 1 and rows from 0. "PDU Voltage" is row 1, so its limits
            // are in Label512 (minimum) and Label502 (maximum).
            const QString text = findControl<QLabel>(this, QString::fromLatin1(prefix), i + 1)->text();
            return CommitValues::read(text, row.value, field);
        };
        // Both limits are read before the write is queued, so a refused maximum does not let the
        // minimum through.
        const qint32 min = value("Label51", "Value(min)");
        const qint32 max = value("Label50", "Value(max)");
        CommitQueue::putWriteText(m_link, QString::fromLatin1(row.tag),
                                  QString::fromLatin1(row.keyword) + words({min, max}));
    }
    // Outside the range test: without a selected row the device is still read back.
    CommitQueue::putPause(m_link);
    m_link.GetData_();
}
