// HUMIDISTAT: per slot a lower and an upper humidity limit at which the slot switches.
#include "LimitTab.h"
#include "Tabs.h"

namespace Tabs {

// Supplies only names and captions; geometry, row loop and editors come from Limit::build, which
// THERMOSTAT shares, so a layout change belongs there and affects both tabs.
void buildHumidistat(QWidget *page)
{
    // The designated initialisers must stay in the order in which Names declares its members, or
    // C++ rejects them. Row entries are prefixes that get the slot number appended: slot 4 has the
    // lamps uELED84 and uELED374, the values Label374 and Label384 and the name Edit354. Each
    // button array runs "<<", "<", ">", ">>", whatever the numbers in the names suggest.
    Limit::build(page,
                 {
                         .list = QStringLiteral("GroupBox14"),
                         .listCaption = QStringLiteral("Slots:"),
                         .shape = QStringLiteral("Shape24"),
                         .lowLed = QStringLiteral("uELED8"),
                         .highLed = QStringLiteral("uELED37"),
                         .minLabel = QStringLiteral("Label37"),
                         .maxLabel = QStringLiteral("Label38"),
                         .nameEdit = QStringLiteral("Edit35"),
                         .minHeader = QStringLiteral("H(min)"),
                         .maxHeader = QStringLiteral("H(max)"),
                         .setting = QStringLiteral("GroupBox15"),
                         .selector = QStringLiteral("SpinEdit6"),
                         .minButtons = {QStringLiteral("BitBtn73"), QStringLiteral("BitBtn35"),
                                        QStringLiteral("BitBtn36"), QStringLiteral("BitBtn74")},
                         .maxButtons = {QStringLiteral("BitBtn75"), QStringLiteral("BitBtn38"),
                                        QStringLiteral("BitBtn39"), QStringLiteral("BitBtn76")},
                         .minEditor = QStringLiteral("Label183"),
                         .maxEditor = QStringLiteral("Label184"),
                         .commit = QStringLiteral("BitBtn37"),
                         .spare = QStringLiteral("BitBtn40"),
                         .legend = QStringLiteral("legendHumidistat"),
                         .noFunction = QStringLiteral("No Humidistat function"),
                 });
}

} // namespace Tabs
