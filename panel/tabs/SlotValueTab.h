#pragma once
// The layout shared by the SOFT-START and MASTER-SLAVE tabs.

#include "TabKit.h"

#include <QString>

#include <array>

class QWidget;

// SOFT-START and MASTER-SLAVE share one layout: per slot two lamps, the name and one value, and a
// setting group with one step editor for the selected slot.
namespace Tabs::SlotValue {

struct Names
{
    QString list; // the list group
    QString shape; // row shape prefix
    QString firstLed, secondLed; // lamp prefixes, left to right
    QString firstHeader; // "ON/OFF", "STATE"
    QString nameEdit; // name edit prefix
    QString valueLabel, valueHeader, valueBlank; // row value prefix, its column header, its blank text
    int valueTag; // blanking Tag of the row values
    int valueLeft, valueWidth; // column of the row values
    QString setting; // the setting group
    QString selector; // its spin edit
    QString editorCaption; // "Delay:", "Setting:"
    std::array<QString, 4> buttons; // "<<", "<", ">", ">>"
    QString editor; // editor label
    QString commit, spare;
    QString legend;
    QList<TabKit::LegendEntry> legendEntries;
    int legendColumn;
};

void build(QWidget *page, const Names &names);

} // namespace Tabs::SlotValue
