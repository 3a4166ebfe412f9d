// Blanking and enabling the display groups, and the controls the filling writes, found once.
#include "Display.h"

#include "ControlLookup.h"
#include "DateTimeEdits.h"
#include "DisplayControls.h"
#include "Led.h"
#include "ShapeProgress.h"
#include "TForm1.h"
#include "UpDown.h"
#include "tabs/TabKit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

using Colours::clMoneyGreen;
using Colours::clWhite;

namespace Blanking {

namespace {

// Tags with a meaning to the walk.
enum : int {
    // Of the edits, those tagged 1 or 4 become editable when their group is enabled. Tags 2 and 3
    // choose a placeholder text, and their edits stay disabled.
    TagEditable = 1,
    TagMac = 2,
    TagAddress = 3,
    TagEditableAddress = 4,
    // A push button with this Tag keeps the enabled state it had, in both directions.
    TagKeepButton = 20,
    // Children created after the one with this Tag are not touched, so a control that should be
    // blanked must be created before it.
    TagEndOfGroup = 100,
};

const QString BlankMac = QStringLiteral("--:--:--:--:--:--");
const QString BlankAddress = QStringLiteral("--.--.--.--");

// Turns exclusivity off for the moment and then restores the former setting, so a button that was
// not exclusive does not become so. Done button by button, this can leave a whole pair unchecked.
void uncheck(QRadioButton *radio)
{
    // An exclusive radio button cannot be unchecked directly while it is the checked one of its group.
    const bool exclusive = radio->autoExclusive();
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(exclusive);
}

} // namespace

// No value and an empty string differ here: without a value the label keeps its text, while Tag 22
// gives an empty string and so clears the label.
std::optional<QString> blankingText(int tag)
{
    static const std::array<QString, 14> texts = {
            QStringLiteral("---"), // 9  time zone
            QStringLiteral("--\"--'"), // 10 minutes and seconds
            QStringLiteral("----[VA]"), // 11 power
            QStringLiteral("----[A]"), // 12 current
            QStringLiteral("----[V]"), // 13 voltage
            QStringLiteral("----[C]"), // 14 temperature
            QStringLiteral("----[%]"), // 15 humidity
            QStringLiteral("-------"), // 16 setting words
            QStringLiteral("-,---,---[KiB]"), // 17 SD card sizes
            QStringLiteral("----[days]"), // 18 memory period
            QStringLiteral("---.---.---.---"), // 19
            QStringLiteral("------------------------"), // 20
            QStringLiteral("--:--:--:--:--:--"), // 21
            QString(), // 22 archive period
    };
    if (tag < 9 || tag > 22)
        return std::nullopt;
    // Tag 9 is index 0 and Tag 22 is index 13; Tag 12 gives texts[3], which is ----[A]. The range
    // check above and the order of the array have to change together.
    return texts[tag - 9];
}

void disableAll(QGroupBox *group, bool enable)
{
    // children() is the creation order, which is the order of the layout.
    for (QObject *child : group->children()) {
        const int tag = TabKit::tag(child);
        if (tag == TagEndOfGroup)
            break;
        if (auto *led = qobject_cast<TuELED *>(child)) {
            // The colour changes on blanking alone; a lamp that is enabled keeps the colour it
            // had.
            led->setActive(enable);
            if (!enable)
                led->setColor(clWhite);
        } else if (auto *edit = qobject_cast<QLineEdit *>(child)) {
            // Each edit starts out disabled and white, and the two editable Tags are then raised
            // again. Enabling does not touch the text, so values already shown survive it.
            edit->setEnabled(false);
            TabKit::setEditColour(edit, clWhite);
            if (enable) {
                if (tag == TagEditable || tag == TagEditableAddress) {
                    TabKit::setEditColour(edit, clMoneyGreen);
                    edit->setEnabled(true);
                }
            } else {
                // The clear comes first, so an edit without a placeholder Tag ends up empty.
                edit->clear();
                if (tag == TagMac)
                    edit->setText(BlankMac);
                else if (tag == TagAddress || tag == TagEditableAddress)
                    edit->setText(BlankAddress);
            }
        } else if (auto *label = qobject_cast<QLabel *>(child)) {
            if (!enable) {
                if (const auto text = blankingText(tag))
                    label->setText(*text);
            }
        } else if (auto *button = qobject_cast<QPushButton *>(child)) {
            if (tag != TagKeepButton)
                button->setEnabled(enable);
        } else if (auto *combo = qobject_cast<QComboBox *>(child)) {
            combo->setEnabled(enable);
            const QSignalBlocker blocker(combo);
            // The first item is selected on enabling too, so a caller that wants to keep the
            // selection must save and restore it. An empty combo box gets -1, which comboRow reads
            // as row 0.
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        } else if (auto *radio = qobject_cast<QRadioButton *>(child)) {
            radio->setEnabled(enable);
            const QSignalBlocker blocker(radio);
            // The choice is dropped on enabling as well, and with the signals blocked the handlers
            // of the radio pairs do not run.
            uncheck(radio);
        } else if (auto *spin = qobject_cast<QSpinBox *>(child)) {
            spin->setEnabled(enable);
            const QSignalBlocker blocker(spin);
            // Rows count from 1. The blocker lives to the end of this branch and so still covers
            // this call.
            spin->setValue(1);
        } else if (qobject_cast<TLSDateEdit *>(child) || qobject_cast<TLSTimeEdit *>(child)) {
            static_cast<QWidget *>(child)->setEnabled(enable);
        } else if (auto *progress = qobject_cast<TplShapeProgress *>(child)) {
            progress->setValue(0);
        } else if (auto *upDown = qobject_cast<TUpDown *>(child)) {
            upDown->setPosition(1);
            upDown->setEnabled(enable);
        }
        // Shapes, images, plain tool buttons and nested group boxes are left as they are.
    }
}

} // namespace Blanking

void TForm1::DisableAll(QObject *, QGroupBox *group, bool enable)
{
    Blanking::disableAll(group, enable);
}

// Gives the groups their live look; it writes no readings itself.
void TForm1::FillForm()
{
    for (QGroupBox *group : displayGroups())
        DisableAll(this, group, true);
    // Has to follow the walk, which has just enabled the push buttons not tagged 20; a button
    // state set earlier would be overwritten.
    applyCommitGate();
}

void TForm1::ClearForm()
{
    forgetDeviceReadings();
    endArchivedInstant();
    DeviceState &state = m_link.state();
    state.PDUData = TDataRec {};
    state.PDUEvents = TEventsRec {};
    state.PDUSett = TSettRec {};
    state.PDUConf = TConfRec {};
    for (QGroupBox *group : displayGroups())
        DisableAll(this, group, false);
    // TechData lies outside the walked groups and has no blank texts: it shows the empty records.
    fillTechData();
    RefreshAfterSetting();
}

namespace {

template<typename T>
T *lookup(const QObject *root, const QString &name)
{
    return findControl<T>(root, name);
}

// Several single controls of one class, each into its field.
template<typename T>
void lookupAll(const QObject *root, std::initializer_list<std::pair<T **, const char *>> controls)
{
    // Each pair holds the address of a field. The pointer fields have no initialiser, so one that
    // is left out of the lists would hold an indeterminate pointer.
    for (const auto &[field, name] : controls)
        *field = findControl<T>(root, QString::fromLatin1(name));
}

// A slot family: prefix + 1 .. prefix + N.
template<typename T, std::size_t N = 8>
std::array<T *, N> family(const QObject *root, const QString &prefix)
{
    std::array<T *, N> controls {};
    // The array counts from 0 and the names from 1: the prefix uELED19 puts uELED191 at index 0
    // and uELED198 at index 7.
    for (std::size_t i = 0; i < N; ++i)
        controls[i] = findControl<T>(root, prefix, int(i) + 1);
    return controls;
}

} // namespace

TForm1::DisplayControls::DisplayControls(const QObject *w)
{
    for (const char *name : Blanking::GroupNames)
        groups.append(lookup<QGroupBox>(w, QString::fromLatin1(name)));

    lookupAll<QLineEdit>(w, {{&edit35, "Edit35"}, {&edit20, "Edit20"}, {&edit36, "Edit36"}});
    // Slot 1 stands apart because its label is Label11, while slots 2 to 8 use Label22 to Label28.
    slotCurrent[0] = lookup<QLabel>(w, QStringLiteral("Label11"));
    for (int s = 2; s <= 8; ++s)
        slotCurrent[s - 1] = lookup<QLabel>(w, QStringLiteral("Label2%1").arg(s));
    // Slot 1 gives Label36 and slot 8 gives Label43.
    for (int s = 1; s <= 8; ++s)
        slotPower[s - 1] = lookup<QLabel>(w, QStringLiteral("Label%1").arg(35 + s));
    lookupAll<QLabel>(w,
                      {{&label31, "Label31"},
                       {&label33, "Label33"},
                       {&label35, "Label35"},
                       {&label49, "Label49"},
                       {&label51, "Label51"}});
    lookupAll<TuELED>(w,
                      {{&uELED18, "uELED18"},
                       {&uELED19, "uELED19"},
                       {&uELED20, "uELED20"},
                       {&uELED21, "uELED21"},
                       {&uELED22, "uELED22"},
                       {&uELED24, "uELED24"}});
    dashState = family<TuELED>(w, QStringLiteral("uELED"));
    dashAlarm = family<TuELED>(w, QStringLiteral("uELED19"));
    dashFunc = family<TuELED>(w, QStringLiteral("uELED40"));

    pduLow = family<TuELED, 4>(w, QStringLiteral("uELED23"));
    pduHigh = family<TuELED, 4>(w, QStringLiteral("uELED25"));
    // These are Label511 to Label514. Names are compared whole, so the single Label51 above is
    // another control.
    pduMin = family<QLabel, 4>(w, QStringLiteral("Label51"));
    pduMax = family<QLabel, 4>(w, QStringLiteral("Label50"));

    alarmLow = family<TuELED>(w, QStringLiteral("uELED11"));
    alarmHigh = family<TuELED>(w, QStringLiteral("uELED12"));
    msFunc = family<TuELED>(w, QStringLiteral("uELED29"));
    thermLow = family<TuELED>(w, QStringLiteral("uELED41"));
    thermHigh = family<TuELED>(w, QStringLiteral("uELED9"));
    humLow = family<TuELED>(w, QStringLiteral("uELED8"));
    humHigh = family<TuELED>(w, QStringLiteral("uELED37"));
    mgmtFunc = family<TuELED>(w, QStringLiteral("uELED45"));
    softFunc = family<TuELED>(w, QStringLiteral("uELED18"));
    msState = family<TuELED>(w, QStringLiteral("uELED50"));
    mgmtOnOff = family<TuELED>(w, QStringLiteral("uELED20"));
    softOnOff = family<TuELED>(w, QStringLiteral("uELED17"));
    lcdShow = family<TuELED>(w, QStringLiteral("uELED21"));

    softDelay = family<QLabel>(w, QStringLiteral("Label30"));
    msSetting = family<QLabel>(w, QStringLiteral("Label33"));
    thermMin = family<QLabel>(w, QStringLiteral("Label34"));
    thermMax = family<QLabel>(w, QStringLiteral("Label35"));
    humMin = family<QLabel>(w, QStringLiteral("Label37"));
    humMax = family<QLabel>(w, QStringLiteral("Label38"));
    curMin = family<QLabel>(w, QStringLiteral("Label40"));
    curMax = family<QLabel>(w, QStringLiteral("Label41"));

    lookupAll<QLabel>(w,
                      {{&label521, "Label521"},
                       {&label522, "Label522"},
                       {&label523, "Label523"},
                       {&label524, "Label524"},
                       {&label525, "Label525"}});
    lookupAll<QLineEdit>(w, {{&edit87, "Edit87"}, {&edit72, "Edit72"}});
    // The "Name" edits of the eight tabs that show the slot names, in the order they are filled.
    static const char *const namePrefixes[8] = {"Edit10", "Edit49", "Edit48", "Edit33",
                                                "Edit34", "Edit35", "Edit36", "Edit32"};
    // The last family, Edit321 to Edit328, is the one the slot name editor writes through to and
    // the Commit reads.
    for (int t = 0; t < 8; ++t)
        slotNames[t] = family<QLineEdit>(w, QString::fromLatin1(namePrefixes[t]));

    lookupAll<QLabel>(w, {{&label136, "Label136"}, {&label259, "Label259"}, {&label261, "Label261"}});
    offC = family<QLabel>(w, QStringLiteral("Label111"));
    kWh = family<QLabel>(w, QStringLiteral("Label113"));
    inter = family<QLabel, 6>(w, QStringLiteral("Label112"));

    lookupAll<QLineEdit>(
            w, {{&edit39, "Edit39"}, {&edit31, "Edit31"}, {&edit32, "Edit32"}, {&edit33, "Edit33"}});
    managers = family<QLineEdit, 6>(w, QStringLiteral("Edit14"));
    // Index 0 is a filler that lets a button be addressed by its own number; it must not be
    // dereferenced.
    radio[0] = nullptr;
    for (int i = 1; i <= 8; ++i)
        radio[i] = findControl<QRadioButton>(w, QStringLiteral("RadioButton"), i);
    label208 = lookup<QLabel>(w, QStringLiteral("Label208"));

    spinEdits = family<QSpinBox>(w, QStringLiteral("SpinEdit"));
    lookupAll<QComboBox>(w, {{&comboBox5, "ComboBox5"}, {&comboBox6, "ComboBox6"}});
    upDown7 = lookup<TUpDown>(w, QStringLiteral("UpDown7"));
}

TForm1::DisplayControls &TForm1::displayControls()
{
    return *m_displayControls;
}

const QList<QGroupBox *> &TForm1::displayGroups()
{
    return displayControls().groups;
}
