// DASHBOARD: the live state of the PDU and of its eight slots.
#include "TabKit.h"
#include "Tabs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace TabKit;

namespace {

// Slot 1 carries its current in Label11, slots 2..8 in Label22..Label28.
QString currentLabelName(int slot)
{
    // The shared pattern would give Label21 for slot 1, so that slot needs its own branch; slot 2
    // gives Label22 and slot 8 gives Label28.
    return slot == 1 ? QStringLiteral("Label11") : QStringLiteral("Label2%1").arg(slot);
}

// Fills the left group with one row per slot. The row helpers turn the slot number into a vertical
// position and the object names carry the same number, so slot 3 owns uELED3, Edit103, Label23,
// Label38, uELED193 and uELED403.
void buildSlots(QWidget *page)
{
    QGroupBox *box =
            group(page, QStringLiteral("GroupBox2"), QStringLiteral("Slots:"), QRect(4, 4, 420, 296));
    // Left edges inside the group. The columns are tightly packed: Current ends at 196 + 64 = 260
    // and Power at 264 + 80 = 344, four pixels before the Alarm lamp at 348, so widening one means
    // moving those to its right.
    enum Column { Number = 12, State = 64, Name = 92, Current = 196, Power = 264, Alarm = 348, Func = 392 };
    // A slot's power reaches eight digits (a voltage field of FFFF times a full slot current).
    constexpr int PowerWidth = 80;
    columnHeader(box, QStringLiteral("STATE"), State - 14, 42);
    columnHeader(box, QStringLiteral("Name"), Name, 100);
    columnHeader(box, QStringLiteral("Current"), Current, 64)->setObjectName(QStringLiteral("Label30"));
    columnHeader(box, QStringLiteral("Power"), Power, 70);
    columnHeader(box, QStringLiteral("Alarm"), Alarm - 12, 40);
    columnHeader(box, QStringLiteral("Func."), Func - 12, 40);
    for (int s = 1; s <= 8; ++s) {
        const int ledTop = rowControlTop(s, LedSize);
        const int labelTop = rowControlTop(s, LabelHeight);
        rowNumber(box, QString(), s, Number);
        led(box, QStringLiteral("uELED%1").arg(s), {State, ledTop});
        edit(box, QStringLiteral("Edit10%1").arg(s),
             QRect(Name, rowControlTop(s, EditHeight), 100, EditHeight));
        label(box, currentLabelName(s), QStringLiteral("----[A]"), QRect(Current, labelTop, 64, LabelHeight),
              12)
                ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The number is computed here, not appended: slot 1 is Label36 and slot 8 is Label43.
        // Label35 itself is the PDU's Power value in buildPdu, so the offset must keep clear of
        // it.
        label(box, QStringLiteral("Label%1").arg(35 + s), QStringLiteral("----[VA]"),
              QRect(Power, labelTop, PowerWidth, LabelHeight), 11)
                ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        led(box, QStringLiteral("uELED19%1").arg(s), {Alarm, ledTop});
        led(box, QStringLiteral("uELED40%1").arg(s), {Func, ledTop});
    }
}

void buildPdu(QWidget *page)
{
    QGroupBox *box =
            group(page, QStringLiteral("GroupBox3"), QStringLiteral("PDU:"), QRect(428, 4, 224, 296));
    labelledEdit(box, QStringLiteral("PDU Name:"), QStringLiteral("Edit20"), {8, 24}, 70, 138);
    labelledEdit(box, QStringLiteral("PDU Time:"), QStringLiteral("Edit35"), {8, 50}, 70, 138);
    labelledEdit(box, QStringLiteral("Frm.:"), QStringLiteral("Edit36"), {8, 76}, 70, 50);

    // One lamp per PDU value, the lamp left of its caption and value.
    struct Row
    {
        const char *led;
        const char *caption;
        const char *value; // nullptr: the lamp alone
        const char *blank;
        int tag;
    };
    // Blank text and tag go together: the [A] row uses 12 and the [VA] row 11, as the slot labels
    // do above.
    static const Row rows[] = {
            {"uELED18", "Voltage:", "Label31", "----[V]", 13},
            {"uELED19", "Current:", "Label33", "----[A]", 12},
            {"uELED20", "Power:", "Label35", "----[VA]", 11},
            {"uELED21", "Temp.:", "Label49", "----[C]", 14},
            {"uELED22", "Humidity:", "Label51", "----[%]", 15},
            {"uELED24", "T/H Sensor:", nullptr, nullptr, 0},
    };
    // Rows are 28 pixels apart, from 112 for Voltage to 112 + 5 * 28 = 252 for T/H Sensor, inside
    // the group's height of 296.
    int y = 112;
    for (const Row &row : rows) {
        led(box, QString::fromLatin1(row.led), {10, y});
        caption(box, QString::fromLatin1(row.caption), QRect(32, y, 74, LabelHeight));
        // The T/H Sensor row has null pointers for name and blank text, so it gets a lamp and a
        // caption but no label.
        if (row.value)
            label(box, QString::fromLatin1(row.value), QString::fromLatin1(row.blank),
                  QRect(108, y, 100, LabelHeight), row.tag);
        y += 28;
    }
}

} // namespace

namespace Tabs {

void buildDashboard(QWidget *page)
{
    buildSlots(page);
    buildPdu(page);
    legend(page, QStringLiteral("legendDashboard"), QStringLiteral("Function description:"),
           QRect(4, 304, 648, 88), slotFunctionLegend(), 89);
}

} // namespace Tabs
