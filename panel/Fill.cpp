// Filling the tabs from the current records: texts and lamp colours of every display control.
#include "TForm1.h"

#include "Conversions.h"
#include "DisplayControls.h"
#include "Formats.h"
#include "Led.h"
#include "UpDown.h"
#include "tabs/TabKit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <array>

using namespace Colours;
using namespace ValuePatterns;

namespace {

// A device pads its texts with NULs; in an edit they would fill it to its maximum length unseen, so the
// field would look short and take no typing.
template<int N>
QString text(const ShortString<N> &value)
{
    QString shown = value.toString();
    qsizetype length = shown.size();
    while (length > 0 && shown.at(length - 1) == QChar(u'\0'))
        --length;
    shown.truncate(length);
    return shown;
}

bool bit(int mask, int index)
{
    return (mask >> index) & 1;
}

void setText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

void setText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

// An alarmed limit is red; a limit that is not defined is white. A current or voltage limit of 0 counts
// as not defined, but a temperature or humidity limit only when negative.
QColor limitColour(bool alarmed, qint64 limit, bool zeroUndefined)
{
    if (alarmed)
        return clRed;
    const bool undefined = zeroUndefined ? limit <= 0 : limit < 0;
    return undefined ? clWhite : clGreen;
}

} // namespace

void TForm1::FillData()
{
    DisplayControls &c = displayControls();
    const DeviceState &state = m_link.state();

    // The row selection survives a refill: the walk below resets the selectors, so they are put back
    // before the editors are refreshed.
    std::array<int, 8> spinValues;
    for (int i = 0; i < 8; ++i)
        spinValues[i] = c.spinEdits[i]->value();
    const int combo5 = c.comboBox5->currentIndex();
    const int combo6 = c.comboBox6->currentIndex();
    const int agent = c.upDown7->Position();

    // Live look.
    FillForm();

    fillMeasurements(state.PDUData);
    fillPduAlarms(state.PDUEvents, state.PDUSett);
    fillSlotRows(state.PDUEvents, state.PDUSett);
    fillPduParameters(state.PDUSett);
    fillSettingTexts(state.PDUSett);
    fillTechData();
    FillConfiguration(state.PDUConf);

    // Editors, on the rows selected before the refill.
    for (int i = 0; i < 8; ++i) {
        const QSignalBlocker blocker(c.spinEdits[i]);
        c.spinEdits[i]->setValue(spinValues[i]);
    }
    for (auto [combo, index] : {std::pair {c.comboBox5, combo5}, std::pair {c.comboBox6, combo6}}) {
        const QSignalBlocker blocker(combo);
        if (index >= 0)
            combo->setCurrentIndex(index);
    }
    c.upDown7->setPosition(agent);
    RefreshAfterSetting();
}

void TForm1::fillMeasurements(const TDataRec &data)
{
    DisplayControls &c = displayControls();
    setText(c.edit35, Formats::DateToStr(data.Time) + QLatin1Char(' ') + Formats::TimeToStr(data.Time));
    const qint32 pduCurrent = WyliczPDUCurrent(data);
    for (int s = 1; s <= 8; ++s) {
        const qint32 current = data.SlotCurrent[s];
        setText(c.slotCurrent[s - 1], valueText(current, Amperes));
        setText(c.slotPower[s - 1], valueText(WyliczVA(data.Voltage, current), VoltAmperes));
    }
    setText(c.label33, valueText(pduCurrent, Amperes));
    setText(c.label31, valueText(data.Voltage, Volts));
    setText(c.label49, valueText(data.Temperature, Celsius));
    setText(c.label51, valueText(data.Humidity, Percent));
    setText(c.label35, valueText(WyliczVA(data.Voltage, pduCurrent), VoltAmperes));
}

void TForm1::fillPduAlarms(const TEventsRec &events, const TSettRec &sett)
{
    DisplayControls &c = displayControls();
    // PDU alarms: bit 0 current (also the power lamp), 1 voltage, 2 temperature, 3 humidity; bit 7 of
    // the low alarms is the sensor fault.
    const int high = events.HighAlarms;
    const int low = events.LowAlarms;
    auto alarm = [&](TuELED *led, int index) {
        led->setColor(bit(high | low, index) ? clRed : clGreen);
    };
    alarm(c.uELED18, 1);
    alarm(c.uELED19, 0);
    alarm(c.uELED20, 0);
    alarm(c.uELED21, 2);
    alarm(c.uELED22, 3);
    c.uELED24->setColor(bit(low, 7) ? clRed : clGreen);

    // ALARMS II, against the PDU's limits.
    struct PduLimit
    {
        qint64 min, max;
        bool zeroUndefined;
    };
    const std::array<PduLimit, 4> limits = {{
            {sett.PDUCurMin, sett.PDUCurMax, true},
            {sett.PDUVoltMin, sett.PDUVoltMax, true},
            {sett.PDUTempMin, sett.PDUTempMax, false},
            {sett.PDUHumMin, sett.PDUHumMax, false},
    }};
    for (int i = 0; i < 4; ++i) {
        c.pduLow[i]->setColor(limitColour(bit(low, i), limits[i].min, limits[i].zeroUndefined));
        c.pduHigh[i]->setColor(limitColour(bit(high, i), limits[i].max, limits[i].zeroUndefined));
    }
}

// Slot by slot, every lamp and text of the slot's rows on all tabs.
void TForm1::fillSlotRows(const TEventsRec &events, const TSettRec &sett)
{
    DisplayControls &c = displayControls();
    for (int s = 1; s <= 8; ++s) {
        const int i = s - 1;
        // Slot current alarms.
        const bool slotHigh = bit(events.SlotHighAlarms, i);
        const bool slotLow = bit(events.SlotLowAlarms, i);
        c.dashAlarm[i]->setColor(slotHigh || slotLow ? clRed : clGreen);
        c.alarmLow[i]->setColor(limitColour(slotLow, sett.CurMin[s], true));
        c.alarmHigh[i]->setColor(limitColour(slotHigh, sett.CurMax[s], true));

        // Master-slave role: 0 slave, 1 none, 2 and up master.
        const qint64 ms = sett.MasterSlave[s];
        const QColor role = ms == 0 ? clYellow : ms == 1 ? clWhite : clNavy;
        c.msFunc[i]->setColor(role);

        // Limits that are set.
        const QColor standBy = clHighlight();
        const qint64 thermMin = sett.ThermMin[s];
        const qint64 thermMax = sett.ThermMax[s];
        const qint64 humMin = sett.HumMin[s];
        const qint64 humMax = sett.HumMax[s];
        c.thermLow[i]->setColor(thermMin > 0 ? standBy : clWhite);
        c.thermHigh[i]->setColor(thermMax > 0 ? standBy : clWhite);
        c.humLow[i]->setColor(humMin > 0 ? standBy : clWhite);
        c.humHigh[i]->setColor(humMax > 0 ? standBy : clWhite);

        // Slot function: one function shows its colour, more than one aqua, a switched-off slot red.
        QColor function = role;
        if (thermMin > 0 || thermMax > 0)
            function = function == clWhite ? clOlive : clAqua;
        if (humMin > 0 || humMax > 0)
            function = function == clWhite ? clPurple : clAqua;
        const bool on = bit(sett.SlotOnOff, i);
        if (!on)
            function = clRed;
        c.dashFunc[i]->setColor(function);
        c.mgmtFunc[i]->setColor(function);
        c.softFunc[i]->setColor(function);

        // Slot states.
        const QColor stateColour = bit(events.SlotState, i) ? clGreen : clRed;
        c.dashState[i]->setColor(stateColour);
        c.msState[i]->setColor(stateColour);

        // Slot switches; slots shown on the device display.
        c.mgmtOnOff[i]->setColor(on ? clGreen : clRed);
        c.softOnOff[i]->setColor(on ? clGreen : clRed);
        c.lcdShow[i]->setColor(bit(sett.LCDShow, i) ? clGreen : clRed);

        // Setting values.
        setText(c.softDelay[i], ValToMinSec(sett.SoftStart[s]));
        setText(c.msSetting[i], MS_Convert(ms));
        setText(c.thermMin[i], Term_Convert(thermMin));
        setText(c.thermMax[i], Term_Convert(thermMax));
        setText(c.humMin[i], Hum_Convert(humMin));
        setText(c.humMax[i], Hum_Convert(humMax));
        setText(c.curMin[i], Curr_Convert(sett.CurMin[s]));
        setText(c.curMax[i], Curr_Convert(sett.CurMax[s]));
    }
}

// The PDU's limits on ALARMS II and its parameters on PDU-SETTING.
void TForm1::fillPduParameters(const TSettRec &sett)
{
    DisplayControls &c = displayControls();
    setText(c.pduMin[0], Curr_Convert(sett.PDUCurMin));
    setText(c.pduMax[0], Curr_Convert(sett.PDUCurMax));
    setText(c.pduMin[1], valueText(sett.PDUVoltMin, Volts));
    setText(c.pduMax[1], valueText(sett.PDUVoltMax, Volts));
    setText(c.pduMin[2], valueText(sett.PDUTempMin, Celsius));
    setText(c.pduMax[2], valueText(sett.PDUTempMax, Celsius));
    setText(c.pduMin[3], valueText(sett.PDUHumMin, Percent));
    setText(c.pduMax[3], valueText(sett.PDUHumMax, Percent));

    setText(c.label521, sett.PDUUnits ? QStringLiteral("VoltAmper") : QStringLiteral("Amper"));
    setText(c.label522, ValToMinSec(sett.DeltaMasterSlave));
    setText(c.label523, Term_Convert(sett.DeltaTemperature));
    setText(c.label524, Hum_Convert(sett.DeltaHumidity));
}

// The texts the device keeps: LCD message, slot names, PDU name, firmware.
void TForm1::fillSettingTexts(const TSettRec &sett)
{
    DisplayControls &c = displayControls();
    // A message of blanks only shows as an empty edit.
    setText(c.edit87, text(sett.LCDMessage));
    if (c.edit87->text().count(QLatin1Char(' ')) == 24)
        c.edit87->clear();

    // Slot names on the eight tabs, then the PDU name.
    for (const DisplayControls::Edits &edits : c.slotNames)
        for (int s = 1; s <= 8; ++s)
            setText(edits[s - 1], text(sett.SlotName[s]));
    const QString pduName = text(sett.PDUName);
    setText(c.edit20, pduName);
    setText(c.edit72, pduName);
    setText(c.edit36, formatFixed(sett.Firmware, 0, 3)); // "000"
}

void TForm1::fillTechData()
{
    DisplayControls &c = displayControls();
    const TSettRec &sett = m_link.state().PDUSett;
    const TEventsRec &events = m_link.state().PDUEvents;
    setText(c.label136, QString::number(sett.OffV));
    for (int s = 1; s <= 8; ++s) {
        setText(c.offC[s - 1], QString::number(sett.OffC[s]));
        setText(c.kWh[s - 1], QString::number(events.kWh[s]));
    }
    setText(c.label259, QString::number(sett.Var1));
    setText(c.label261, QString::number(sett.Var2));
    for (int i = 1; i <= 6; ++i)
        setText(c.inter[i - 1], QString::number(events.Inter[i]));
}

void TForm1::FillConfiguration(const TConfRec &conf)
{
    DisplayControls &c = displayControls();
    // Radio pairs are set without their change signals; each pair's handler then runs once.
    auto checkPair = [&](int on, int off, bool checked) {
        const QSignalBlocker a(c.radio[on]);
        const QSignalBlocker b(c.radio[off]);
        c.radio[checked ? on : off]->setChecked(true);
    };
    setText(c.edit39, text(conf.MAC));
    setText(c.label525, QString::number(conf.Cleanup) + QStringLiteral("[days]"));
    checkPair(3, 4, conf.DHCP);
    RadioButton3Change();
    checkPair(1, 2, conf.SNTP);
    RadioButton1Change();
    setText(c.label208, conf.TimeZone);
    syncTimeZoneUpDown();
    setText(c.edit31, NetAdrToStr(conf.IP));
    setText(c.edit32, NetAdrToStr(conf.NetMask));
    setText(c.edit33, NetAdrToStr(conf.Gateway));
    checkPair(5, 6, conf.SNMP);
    RadioButton6Change();
    checkPair(8, 7, conf.SNMPAll);
    for (int i = 1; i <= 6; ++i)
        setText(c.managers[i - 1], NetAdrToStr(conf.SNMPManager[i]));
    creditShownConfiguration(conf);
}
