// MASTER-SLAVE: slave slots follow the one master slot; the master's current threshold is edited here.
#include "SlotValueTab.h"
#include "Tabs.h"

namespace Tabs {

// Hands its names, value column and legend to SlotValue::build, which SOFT-START shares; a change
// to the common geometry belongs there.
void buildMasterSlave(QWidget *page)
{
    // The members must follow the declaration order in Names. The value column starts at 296, ten
    // pixels after the name edits end at 176 + 110 = 286, and ends at 296 + 76 = 372, inside the
    // 384 pixel list. Tag 16 and the dashes match what SlotValue::build gives the editor label, so
    // row and editor start out alike. Row prefixes get the slot number: slot 2 has Label332 and
    // Edit332.
    SlotValue::build(
            page,
            {
                    .list = QStringLiteral("GroupBox10"),
                    .shape = QStringLiteral("Shape22"),
                    .firstLed = QStringLiteral("uELED50"),
                    .secondLed = QStringLiteral("uELED29"),
                    .firstHeader = QStringLiteral("STATE"),
                    .nameEdit = QStringLiteral("Edit33"),
                    .valueLabel = QStringLiteral("Label33"),
                    .valueHeader = QStringLiteral("Setting"),
                    .valueBlank = QStringLiteral("-------"),
                    .valueTag = 16,
                    .valueLeft = 296,
                    .valueWidth = 76,
                    .setting = QStringLiteral("GroupBox11"),
                    .selector = QStringLiteral("SpinEdit5"),
                    .editorCaption = QStringLiteral("Setting:"),
                    .buttons = {QStringLiteral("BitBtn64"), QStringLiteral("BitBtn25"),
                                QStringLiteral("BitBtn26"), QStringLiteral("BitBtn65")},
                    .editor = QStringLiteral("Label99"),
                    .commit = QStringLiteral("BitBtn27"),
                    .spare = QStringLiteral("BitBtn28"),
                    .legend = QStringLiteral("legendMasterSlave"),
                    .legendEntries = {{QStringLiteral("Master"), Colours::clNavy},
                                      {QStringLiteral("Slave"), Colours::clYellow},
                                      {QStringLiteral("No Master-Slave function"), Colours::clWhite}},
                    .legendColumn = 200,
            });
}

} // namespace Tabs
