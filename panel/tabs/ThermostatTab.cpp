// THERMOSTAT: per slot a lower and an upper temperature limit at which the slot switches.
#include "LimitTab.h"
#include "Tabs.h"

namespace Tabs {

// Like the soft-start builder this only describes the tab and leaves the construction to
// Limit::build. There are two values per slot, so the labels, headers, step buttons and editor
// labels come in min and max pairs, while the selector, commit and spare buttons are named once.
void buildThermostat(QWidget *page)
{
    // Both halves of a pair have the same type, so swapping a min name with a max name still
    // compiles. The button numbers do not run in sequence (69, 29, 30, 70), so they have to be
    // listed and cannot be derived from a prefix. The initialisers must keep the record's member
    // order.
    Limit::build(page,
                 {
                         .list = QStringLiteral("GroupBox12"),
                         .listCaption = QStringLiteral("Slots:"),
                         .shape = QStringLiteral("Shape23"),
                         .lowLed = QStringLiteral("uELED41"),
                         .highLed = QStringLiteral("uELED9"),
                         .minLabel = QStringLiteral("Label34"),
                         .maxLabel = QStringLiteral("Label35"),
                         .nameEdit = QStringLiteral("Edit34"),
                         .minHeader = QStringLiteral("T(min)"),
                         .maxHeader = QStringLiteral("T(max)"),
                         .setting = QStringLiteral("GroupBox13"),
                         .selector = QStringLiteral("SpinEdit1"),
                         .minButtons = {QStringLiteral("BitBtn69"), QStringLiteral("BitBtn29"),
                                        QStringLiteral("BitBtn30"), QStringLiteral("BitBtn70")},
                         .maxButtons = {QStringLiteral("BitBtn71"), QStringLiteral("BitBtn32"),
                                        QStringLiteral("BitBtn33"), QStringLiteral("BitBtn72")},
                         .minEditor = QStringLiteral("Label150"),
                         .maxEditor = QStringLiteral("Label152"),
                         .commit = QStringLiteral("BitBtn31"),
                         .spare = QStringLiteral("BitBtn34"),
                         .legend = QStringLiteral("legendThermostat"),
                         .noFunction = QStringLiteral("No Thermostat function"),
                 });
}

} // namespace Tabs
