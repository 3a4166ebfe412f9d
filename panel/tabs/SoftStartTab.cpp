// SOFT-START: the delay of each slot after power-up, and its step editor.
#include "SlotValueTab.h"
#include "Tabs.h"

namespace Tabs {

// Does no layout work itself: it fills one record and hands it with the page to SlotValue::build.
// The entries are designated initialisers, so they have to stay in the order in which the record
// declares its members. The names are plain strings that the compiler cannot check against the
// controls, so a mistyped one still builds.
void buildSoftStart(QWidget *page)
{
    // The escaped valueBlank literal reads --"--' on screen. The colour legend comes from
    // TabKit::slotFunctionLegend(), so a change to its seven entries shows up here without
    // touching this call.
    SlotValue::build(page,
                     {
                             .list = QStringLiteral("GroupBox8"),
                             .shape = QStringLiteral("Shape21"),
                             .firstLed = QStringLiteral("uELED17"),
                             .secondLed = QStringLiteral("uELED18"),
                             .firstHeader = QStringLiteral("ON/OFF"),
                             .nameEdit = QStringLiteral("Edit48"),
                             .valueLabel = QStringLiteral("Label30"),
                             .valueHeader = QStringLiteral("Delay"),
                             .valueBlank = QStringLiteral("--\"--'"),
                             .valueTag = 10,
                             .valueLeft = 300,
                             .valueWidth = 64,
                             .setting = QStringLiteral("GroupBox6"),
                             .selector = QStringLiteral("SpinEdit4"),
                             .editorCaption = QStringLiteral("Delay:"),
                             .buttons = {QStringLiteral("BitBtn63"), QStringLiteral("BitBtn66"),
                                         QStringLiteral("BitBtn67"), QStringLiteral("BitBtn68")},
                             .editor = QStringLiteral("Label107"),
                             .commit = QStringLiteral("BitBtn20"),
                             .spare = QStringLiteral("BitBtn23"),
                             .legend = QStringLiteral("legendSoftStart"),
                             .legendEntries = TabKit::slotFunctionLegend(),
                             .legendColumn = 89,
                     });
}

} // namespace Tabs
