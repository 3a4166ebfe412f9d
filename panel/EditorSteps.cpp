// The step editors: one step of a value within its limits, and the handlers of the step buttons that
// read the editor label, step it and write it back into the editor and the selected row.
#include "TForm1.h"

#include "CommitValues.h"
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

int spinValue(TForm1 *window, const char *name)
{
    return control<QSpinBox>(window, QString::fromLatin1(name))->value();
}

int comboRow(TForm1 *window, const char *name)
{
    return control<QComboBox>(window, QString::fromLatin1(name))->currentIndex() + 1;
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

using EditorSupport::comboRow;
using EditorSupport::control;
using EditorSupport::spinValue;

// How one edited quantity is stepped: its text and range are those its Commit reads it back with.
struct StepRule
{
    const CommitValue &value;
    int smallStep, largeStep;
};

const StepRule SoftStartDelay {CommitValues::SoftStartDelay, 1, 60};
const StepRule MasterSlave {CommitValues::MasterSlave, 1, 10};
const StepRule Thermostat {CommitValues::Thermostat, 1, 50};
const StepRule Humidistat {CommitValues::Humidistat, 1, 50};
const StepRule SlotCurrent {CommitValues::SlotCurrent, 1, 20};

// ALARMS II, rows 1..4 of ComboBox5; the same rule for the minimum and the maximum.
const std::array<StepRule, 4> PduLimits {{
        {CommitValues::PduCurrent, 1, 20},
        {CommitValues::PduVoltage, 1, 10},
        {CommitValues::PduTemperature, 1, 50},
        {CommitValues::PduHumidity, 1, 50},
}};

// The PDU units: the Commit sends 0 for "Amper" and 1 for any other text.
const CommitValue PduUnits {
        [](const QString &t) { return t == QLatin1String("VoltAmper") ? 1 : 0; },
        [](int v) { return v == 1 ? QStringLiteral("VoltAmper") : QStringLiteral("Amper"); }, 0, 1};

// PDU-SETTING, rows 1..5 of ComboBox6.
const std::array<StepRule, 5> PduSettings {{
        {PduUnits, 1, 1},
        {CommitValues::DeltaMasterSlave, 1, 60},
        {CommitValues::DeltaTemperature, 1, 50},
        {CommitValues::DeltaHumidity, 1, 50},
        {CommitValues::MemoryPeriod, 1, 32},
}};

} // namespace

int TForm1::ChangeValue(int &value, const QObject *sender, int min, int max, int smallStep, int largeStep)
{
    // A label may hold any number its conversion reads, up to the ends of the int range: the step is taken
    // in 64 bits, so it never wraps round before the limits bring it back.
    qint64 stepped = value;
    switch (TabKit::tag(sender)) {
    case 5:
        stepped += smallStep;
        break;
    case 6:
        stepped += largeStep;
        break;
    case 7:
        stepped -= smallStep;
        break;
    case 8:
        stepped -= largeStep;
        break;
    default:
        break;
    }
    if (stepped < min)
        stepped = min;
    if (stepped > max)
        stepped = max;
    value = static_cast<int>(stepped);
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
    int value = rule.value.fromText(editor->text());
    window->ChangeValue(value, sender, rule.value.min, rule.value.max, rule.smallStep, rule.largeStep);
    if (accept && !accept(value))
        return;
    QLabel *store = control<QLabel>(window, storePrefix, row);
    const QString text = rule.value.toText(value);
    editor->setText(text);
    store->setText(text);
}

// The step editors of one value per slot: editor label, row store prefix, the slot selector, the rule.
struct SlotEditor
{
    const char *editor;
    const char *store;
    const char *selector;
    const StepRule &rule;
};

void stepSlot(TForm1 *window, QObject *sender, const SlotEditor &e,
              const std::function<bool(int)> &accept = {})
{
    step(window, sender, QString::fromLatin1(e.editor), QString::fromLatin1(e.store),
         spinValue(window, e.selector), e.rule, accept);
}

const SlotEditor SoftStartEditor {"Label107", "Label30", "SpinEdit4", SoftStartDelay};
const SlotEditor MasterSlaveEditor {"Label99", "Label33", "SpinEdit5", MasterSlave};
const SlotEditor ThermMinEditor {"Label150", "Label34", "SpinEdit1", Thermostat};
const SlotEditor ThermMaxEditor {"Label152", "Label35", "SpinEdit1", Thermostat};
const SlotEditor HumMinEditor {"Label183", "Label37", "SpinEdit6", Humidistat};
const SlotEditor HumMaxEditor {"Label184", "Label38", "SpinEdit6", Humidistat};
const SlotEditor CurMinEditor {"Label230", "Label40", "SpinEdit7", SlotCurrent};
const SlotEditor CurMaxEditor {"Label231", "Label41", "SpinEdit7", SlotCurrent};

// The parameter editors act on the row their selector shows; with no item selected there is no row
// and the step does nothing.
template<std::size_t N>
void stepParameter(TForm1 *window, QObject *sender, const char *editor, const char *store,
                   const char *selector, const std::array<StepRule, N> &rules)
{
    const int row = comboRow(window, selector);
    if (row >= 1 && row <= int(N))
        step(window, sender, QString::fromLatin1(editor), QString::fromLatin1(store), row, rules[row - 1]);
}

} // namespace

void TForm1::BitBtnChangeClick(QObject *sender)
{
    stepSlot(this, sender, SoftStartEditor);
}

void TForm1::BitBtnChange7(QObject *sender)
{
    // At most one master: a value of 2 or more is taken only by the master itself, or when there is none.
    const int slot = spinValue(this, MasterSlaveEditor.selector);
    stepSlot(this, sender, MasterSlaveEditor, [&](int value) {
        const int master = MS_FindMaster();
        return master == slot || value == 0 || value == 1 || master == 0;
    });
}

void TForm1::BitBtnChange1(QObject *sender)
{
    stepSlot(this, sender, ThermMinEditor);
}

void TForm1::BitBtnChange2(QObject *sender)
{
    stepSlot(this, sender, ThermMaxEditor);
}

void TForm1::BitBtnChange3(QObject *sender)
{
    stepSlot(this, sender, HumMinEditor);
}

void TForm1::BitBtnChange4(QObject *sender)
{
    stepSlot(this, sender, HumMaxEditor);
}

void TForm1::BitBtnChange8(QObject *sender)
{
    stepSlot(this, sender, CurMinEditor);
}

void TForm1::BitBtnChange9(QObject *sender)
{
    stepSlot(this, sender, CurMaxEditor);
}

void TForm1::BitBtnChange10(QObject *sender)
{
    stepParameter(this, sender, "Label237", "Label51", "ComboBox5", PduLimits);
}

void TForm1::BitBtnChange11(QObject *sender)
{
    stepParameter(this, sender, "Label238", "Label50", "ComboBox5", PduLimits);
}

void TForm1::BitBtnChange12(QObject *sender)
{
    stepParameter(this, sender, "Label241", "Label52", "ComboBox6", PduSettings);
}

int TForm1::MS_FindMaster()
{
    return ::MS_FindMaster(
            [this](int slot) { return control<QLabel>(this, QStringLiteral("Label33"), slot)->text(); });
}
