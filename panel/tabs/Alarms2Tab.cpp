// ALARMS II: the PDU-wide limits (current, voltage, temperature, humidity), their alarm LEDs and the
// editor of one parameter.
#include "Tabs.h"

#include "TabKit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>

using namespace TabKit;

namespace {

// Rows 1..4 of "Parameters:", in the order of the parameter selector. The humidity limits carry the
// current's blanking Tag, as the stored layout has it.
constexpr std::array<ParameterRow, 4> Rows {{
        {"PDU Current:", 12, "----[A]"},
        {"PDU Voltage:", 13, "----[V]"},
        {"Temperature:", 14, "----[C]"},
        {"Humidity:", 12, "----[A]"},
}};

// Draws one row for each entry of Rows. Caption, Tag and blank text come from the entry, so a new
// parameter is added in the table, but the group height and the selector in buildSetting have to
// be extended with it.
void buildParameters(QWidget *page)
{
    QGroupBox *list =
            group(page, QStringLiteral("GroupBox20"), QStringLiteral("Parameters:"), QRect(4, 4, 384, 166));
    // Pixel positions of the left edges. Values are 74 wide: the minimum spans 158 to 232, and the
    // "High" caption begins at 244 - 10 = 234.
    enum Column { Name = 12, Low = 128, Min = 158, High = 244, Max = 274 };
    columnHeader(list, QStringLiteral("Low"), Low - 10, 36);
    columnHeader(list, QStringLiteral("Value(min)"), Min, 74);
    columnHeader(list, QStringLiteral("High"), High - 10, 36);
    columnHeader(list, QStringLiteral("Value(max)"), Max, 74);
    for (int r = 1; r <= int(Rows.size()); ++r) {
        // Rows on screen count from 1 and the array from 0: r = 1 takes Rows[0], the PDU current,
        // while the names keep the 1.
        const ParameterRow &row = Rows[r - 1];
        const QString n = QString::number(r);
        parameterRowCaption(list, QStringLiteral("Shape26"), r, row, Name, 100);
        led(list, QStringLiteral("uELED23") + n, {Low, rowControlTop(r, LedSize)});
        // Label51 is the minimum and Label50, two lines down, the maximum. The numbers run against
        // the column order, so swapping them would exchange the two limits for code that looks
        // them up by name.
        parameterValue(list, QStringLiteral("Label51"), r, row, Min, 74)->setAlignment(Qt::AlignCenter);
        led(list, QStringLiteral("uELED25") + n, {High, rowControlTop(r, LedSize)});
        parameterValue(list, QStringLiteral("Label50"), r, row, Max, 74)->setAlignment(Qt::AlignCenter);
    }
}

// One editor serves the four parameters; the selector tells which of them is being set.
void buildSetting(QWidget *page)
{
    QGroupBox *setting =
            group(page, QStringLiteral("GroupBox21"), QStringLiteral("Setting:"), QRect(392, 4, 260, 296));
    caption(setting, QStringLiteral("Parameter:"), QRect(12, 31, 64, LabelHeight));
    // The order has to stay that of Rows: entry 0 here stands for row 1 there, and entry 3 for row
    // 4.
    comboBox(setting, QStringLiteral("ComboBox5"), QRect(80, 28, 130, 22),
             {QStringLiteral("PDU Current"), QStringLiteral("PDU Voltage"), QStringLiteral("Temperature"),
              QStringLiteral("Humidity")});
    // Both value labels start with Tag 12 and the ampere blank, which fit the first selector
    // entry. Voltage and temperature have other Tags and units in Rows.
    captionedStepEditor(setting, QStringLiteral("Low:"), 0,
                        {QStringLiteral("BitBtn50"), QStringLiteral("BitBtn51"), QStringLiteral("BitBtn53"),
                         QStringLiteral("BitBtn54")},
                        QStringLiteral("Label237"), 12, QStringLiteral("----[A]"));
    captionedStepEditor(setting, QStringLiteral("High:"), 1,
                        {QStringLiteral("BitBtn81"), QStringLiteral("BitBtn82"), QStringLiteral("BitBtn83"),
                         QStringLiteral("BitBtn84")},
                        QStringLiteral("Label238"), 12, QStringLiteral("----[A]"));
    commitButtons(setting, QStringLiteral("BitBtn52"), QStringLiteral("BitBtn55"));
}

} // namespace

namespace Tabs {

// The parameter list ends at 170 and the setting group at 300. The legend still starts at 304,
// below the taller of the two.
void buildAlarms2(QWidget *page)
{
    buildParameters(page);
    buildSetting(page);
    legend(page, QStringLiteral("legendAlarms2"), QStringLiteral("Description:"), QRect(4, 304, 648, 88),
           {{QStringLiteral("Ready"), Colours::clGreen},
            {QStringLiteral("Alarm"), Colours::clRed},
            {QStringLiteral("Not defined"), Colours::clWhite}},
           200);
}

} // namespace Tabs
