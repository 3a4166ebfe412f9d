// The step editors: one step of a value within its limits, and the handlers of the step buttons that
// read the editor label, step it and write it back into the editor and the selected row.
#include "TForm1.h"

#include "ControlLookup.h"
#include "Conversions.h"
#include "EditorSupport.h"
#include "tabs/TabKit.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <array>
#include <functional>

namespace EditorSupport {

QString tenthsText(int tenths, const QString &unit)
{
    return formatFixed(tenths, 1, 2) + unit;
}

QString daysText(int days)
{
    return formatFixed(days, 0, 3) + QStringLiteral("[days]");
}

int digitsValue(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return StrToInt(digits);
}

} // namespace EditorSupport

namespace {

using EditorSupport::control;
using EditorSupport::daysText;
using EditorSupport::digitsValue;
using EditorSupport::tenthsText;

// How one edited quantity is shown, read back and stepped (units of the quantity).
struct StepRule
{
    std::function<int(const QString &)> fromText;
    std::function<QString(int)> toText;
    int min, max, smallStep, largeStep;
};

const QString Celsius = QStringLiteral("[C]");
const QString Percent = QStringLiteral("[%]");

const StepRule SoftStartDelay {MinSecToVal, ValToMinSec, 0, 5999, 1, 60};
const StepRule MasterSlave {MS_ReConvert, MS_Convert, 0, 999, 1, 10};
const StepRule Thermostat {HT_Revert, Term_Convert, 0, 850, 1, 50};
const StepRule Humidistat {HT_Revert, Hum_Convert, 0, 999, 1, 50};
const StepRule SlotCurrent {CurrRConvert, Curr_Convert, 0, 1000, 1, 20};

// ALARMS II, rows 1..4 of ComboBox5; the same rule for the minimum and the maximum.
const std::array<StepRule, 4> PduLimits {{
        {CurrRConvert, Curr_Convert, 0, 1600, 1, 20},
        {VoltRConvert, VoltConvert, 85, 265, 1, 10},
        {HT_Revert, [](int v) { return tenthsText(v, Celsius); }, 0, 850, 1, 50},
        {HT_Revert, [](int v) { return tenthsText(v, Percent); }, 0, 999, 1, 50},
}};

// PDU-SETTING, rows 1..5 of ComboBox6.
const std::array<StepRule, 5> PduSettings {{
        {[](const QString &t) { return t == QLatin1String("VoltAmper") ? 1 : 0; },
         [](int v) { return v == 1 ? QStringLiteral("VoltAmper") : QStringLiteral("Amper"); }, 0, 1, 1, 1},
        {MinSecToVal, ValToMinSec, 5, 5999, 1, 60},
        {HT_Revert, [](int v) { return tenthsText(v, Celsius); }, 1, 850, 1, 50},
        {HT_Revert, [](int v) { return tenthsText(v, Percent); }, 1, 999, 1, 50},
        {digitsValue, daysText, 2, 730, 1, 32},
}};

int spinValue(TForm1 *window, const char *name)
{
    return control<QSpinBox>(window, QString::fromLatin1(name))->value();
}

int comboRow(TForm1 *window, const char *name)
{
    return control<QComboBox>(window, QString::fromLatin1(name))->currentIndex() + 1;
}

} // namespace

int TForm1::ChangeValue(int &value, const QObject *sender, int min, int max, int smallStep, int largeStep)
{
    switch (TabKit::tag(sender)) {
    case 5:
        value += smallStep;
        break;
    case 6:
        value += largeStep;
        break;
    case 7:
        value -= smallStep;
        break;
    case 8:
        value -= largeStep;
        break;
    default:
        break;
    }
    if (value < min)
        value = min;
    if (value > max)
        value = max;
    return value;
}

namespace {

// One step of an editor: the editor label's value is stepped and shown in the editor and in the
// selected row's store. accept may refuse the stepped value, leaving both labels as they were. A
// text the conversion does not read raises its error before anything changes.
void step(TForm1 *window, QObject *sender, const QString &editorName, const QString &storePrefix, int row,
          const StepRule &rule, const std::function<bool(int)> &accept = {})
{
    QLabel *editor = control<QLabel>(window, editorName);
    int value = rule.fromText(editor->text());
    window->ChangeValue(value, sender, rule.min, rule.max, rule.smallStep, rule.largeStep);
    if (accept && !accept(value))
        return;
    QLabel *store = control<QLabel>(window, storePrefix, row);
    const QString text = rule.toText(value);
    editor->setText(text);
    store->setText(text);
}

} // namespace

void TForm1::BitBtnChangeClick(QObject *sender)
{
    step(this, sender, QStringLiteral("Label107"), QStringLiteral("Label30"), spinValue(this, "SpinEdit4"),
         SoftStartDelay);
}

void TForm1::BitBtnChange7(QObject *sender)
{
    // At most one master: a value of 2 or more is taken only by the master itself, or when there is none.
    const int slot = spinValue(this, "SpinEdit5");
    step(this, sender, QStringLiteral("Label99"), QStringLiteral("Label33"), slot, MasterSlave,
         [&](int value) {
             const int master = MS_FindMaster();
             return master == slot || value == 0 || value == 1 || master == 0;
         });
}

void TForm1::BitBtnChange1(QObject *sender)
{
    step(this, sender, QStringLiteral("Label150"), QStringLiteral("Label34"), spinValue(this, "SpinEdit1"),
         Thermostat);
}

void TForm1::BitBtnChange2(QObject *sender)
{
    step(this, sender, QStringLiteral("Label152"), QStringLiteral("Label35"), spinValue(this, "SpinEdit1"),
         Thermostat);
}

void TForm1::BitBtnChange3(QObject *sender)
{
    step(this, sender, QStringLiteral("Label183"), QStringLiteral("Label37"), spinValue(this, "SpinEdit6"),
         Humidistat);
}

void TForm1::BitBtnChange4(QObject *sender)
{
    step(this, sender, QStringLiteral("Label184"), QStringLiteral("Label38"), spinValue(this, "SpinEdit6"),
         Humidistat);
}

void TForm1::BitBtnChange8(QObject *sender)
{
    step(this, sender, QStringLiteral("Label230"), QStringLiteral("Label40"), spinValue(this, "SpinEdit7"),
         SlotCurrent);
}

void TForm1::BitBtnChange9(QObject *sender)
{
    step(this, sender, QStringLiteral("Label231"), QStringLiteral("Label41"), spinValue(this, "SpinEdit7"),
         SlotCurrent);
}

// The parameter editors act on the row their selector shows; with no item selected there is no row
// and the step does nothing.
void TForm1::BitBtnChange10(QObject *sender)
{
    const int row = comboRow(this, "ComboBox5");
    if (row >= 1 && row <= int(PduLimits.size()))
        step(this, sender, QStringLiteral("Label237"), QStringLiteral("Label51"), row, PduLimits[row - 1]);
}

void TForm1::BitBtnChange11(QObject *sender)
{
    const int row = comboRow(this, "ComboBox5");
    if (row >= 1 && row <= int(PduLimits.size()))
        step(this, sender, QStringLiteral("Label238"), QStringLiteral("Label50"), row, PduLimits[row - 1]);
}

void TForm1::BitBtnChange12(QObject *sender)
{
    const int row = comboRow(this, "ComboBox6");
    if (row >= 1 && row <= int(PduSettings.size()))
        step(this, sender, QStringLiteral("Label241"), QStringLiteral("Label52"), row, PduSettings[row - 1]);
}

int TForm1::MS_FindMaster()
{
    return ::MS_FindMaster(
            [this](int slot) { return control<QLabel>(this, QStringLiteral("Label33"), slot)->text(); });
}
