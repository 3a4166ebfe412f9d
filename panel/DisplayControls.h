#pragma once
// The controls the display filling writes, each found by name once.

#include "TForm1.h"

#include <QList>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TUpDown;
class TuELED;

// Every control the filling writes, looked up by name once.
struct TForm1::DisplayControls
{
    using Leds = std::array<TuELED *, 8>;
    using Labels = std::array<QLabel *, 8>;
    using Edits = std::array<QLineEdit *, 8>;

    QList<QGroupBox *> groups;

    // DASHBOARD
    QLineEdit *edit35, *edit20, *edit36;
    Labels slotCurrent, slotPower;
    QLabel *label31, *label33, *label35, *label49, *label51;
    TuELED *uELED18, *uELED19, *uELED20, *uELED21, *uELED22, *uELED24;
    Leds dashState, dashAlarm, dashFunc;
    // ALARMS II
    std::array<TuELED *, 4> pduLow, pduHigh;
    std::array<QLabel *, 4> pduMin, pduMax;
    // per-slot lamps of the function tabs
    Leds alarmLow, alarmHigh, msFunc, thermLow, thermHigh, humLow, humHigh, mgmtFunc, softFunc, msState,
            mgmtOnOff, softOnOff, lcdShow;
    // per-slot values
    Labels softDelay, msSetting, thermMin, thermMax, humMin, humMax, curMin, curMax;
    // PDU-SETTING, PDU-DISPLAY
    QLabel *label521, *label522, *label523, *label524, *label525;
    QLineEdit *edit87, *edit72;
    std::array<Edits, 8> slotNames;
    // TechData
    QLabel *label136, *label259, *label261;
    Labels offC, kWh;
    std::array<QLabel *, 6> inter;
    // configuration
    QLineEdit *edit39, *edit31, *edit32, *edit33;
    std::array<QLineEdit *, 6> managers;
    QRadioButton *radio[9]; // RadioButton1..RadioButton8 at their numbers
    QLabel *label208;
    // row selectors, kept across a refill
    std::array<QSpinBox *, 8> spinEdits; // SpinEdit1..SpinEdit8
    QComboBox *comboBox5, *comboBox6;
    TUpDown *upDown7;

    explicit DisplayControls(const QObject *w);
};
