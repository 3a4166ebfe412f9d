#pragma once
// The layout shared by the THERMOSTAT and HUMIDISTAT tabs.

#include <QString>

#include <array>

class QWidget;

// THERMOSTAT and HUMIDISTAT share one layout: per slot a lower and an upper limit, each with its
// "Stand by" lamp, and a setting group with one step editor per limit.
namespace Tabs::Limit {

struct Names
{
    QString list, listCaption; // the list group
    QString shape; // row shape prefix
    QString lowLed, highLed; // lamp prefixes
    QString minLabel, maxLabel; // row value prefixes
    QString nameEdit; // name edit prefix
    QString minHeader, maxHeader; // "T(min)", "T(max)"
    QString setting; // the setting group
    QString selector; // its spin edit
    std::array<QString, 4> minButtons; // "<<", "<", ">", ">>"
    std::array<QString, 4> maxButtons;
    QString minEditor, maxEditor; // editor labels
    QString commit, spare;
    QString legend, noFunction; // legend name, "No ... function"
};

void build(QWidget *page, const Names &names);

} // namespace Tabs::Limit
