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

struct ParameterRow
{
    const char *caption;
    int blankTag; // blanking text of both value labels
    const char *blankText;
};

// Rows 1..4 of "Parameters:", in the order of the parameter selector. The humidity limits carry the
// current's blanking Tag, as the stored layout has it.
constexpr std::array<ParameterRow, 4> Rows {{
        {"PDU Current:", 12, "----[A]"},
        {"PDU Voltage:", 13, "----[V]"},
        {"Temperature:", 14, "----[C]"},
        {"Humidity:", 12, "----[A]"},
}};

void buildParameters(QWidget *page)
{
    QGroupBox *list =
            group(page, QStringLiteral("GroupBox20"), QStringLiteral("Parameters:"), QRect(4, 4, 384, 166));
    enum Column { Name = 12, Low = 128, Min = 158, High = 244, Max = 274 };
    columnHeader(list, QStringLiteral("Low"), Low - 10, 36);
    columnHeader(list, QStringLiteral("Value(min)"), Min, 74);
    columnHeader(list, QStringLiteral("High"), High - 10, 36);
    columnHeader(list, QStringLiteral("Value(max)"), Max, 74);
    for (int r = 1; r <= int(Rows.size()); ++r) {
        const ParameterRow &row = Rows[r - 1];
        const QString n = QString::number(r);
        const QString blank = QString::fromLatin1(row.blankText);
        const int labelTop = rowControlTop(r, LabelHeight);
        rowBand(list, QStringLiteral("Shape26") + n, r);
        label(list, QString(), QString::fromLatin1(row.caption), QRect(Name, labelTop, 100, LabelHeight));
        led(list, QStringLiteral("uELED23") + n, {Low, rowControlTop(r, LedSize)});
        label(list, QStringLiteral("Label51") + n, blank, QRect(Min, labelTop, 74, LabelHeight), row.blankTag)
                ->setAlignment(Qt::AlignCenter);
        led(list, QStringLiteral("uELED25") + n, {High, rowControlTop(r, LedSize)});
        label(list, QStringLiteral("Label50") + n, blank, QRect(Max, labelTop, 74, LabelHeight), row.blankTag)
                ->setAlignment(Qt::AlignCenter);
    }
}

void buildSetting(QWidget *page)
{
    QGroupBox *setting =
            group(page, QStringLiteral("GroupBox21"), QStringLiteral("Setting:"), QRect(392, 4, 260, 296));
    caption(setting, QStringLiteral("Parameter:"), QRect(12, 31, 64, LabelHeight));
    comboBox(setting, QStringLiteral("ComboBox5"), QRect(80, 28, 130, 22),
             {QStringLiteral("PDU Current"), QStringLiteral("PDU Voltage"), QStringLiteral("Temperature"),
              QStringLiteral("Humidity")});
    caption(setting, QStringLiteral("Low:"), QRect(12, 66, 200, LabelHeight));
    stepEditor(setting,
               {QStringLiteral("BitBtn50"), QStringLiteral("BitBtn51"), QStringLiteral("BitBtn53"),
                QStringLiteral("BitBtn54")},
               QStringLiteral("Label237"), {12, 86}, 96, 12, QStringLiteral("----[A]"));
    caption(setting, QStringLiteral("High:"), QRect(12, 126, 200, LabelHeight));
    stepEditor(setting,
               {QStringLiteral("BitBtn81"), QStringLiteral("BitBtn82"), QStringLiteral("BitBtn83"),
                QStringLiteral("BitBtn84")},
               QStringLiteral("Label238"), {12, 146}, 96, 12, QStringLiteral("----[A]"));
    button(setting, QStringLiteral("BitBtn52"), QStringLiteral("Commit"), QRect(12, 258, 96, ButtonHeight));
    // A button of the stored layout without a caption or an action; kept for the group's walk, never shown.
    button(setting, QStringLiteral("BitBtn55"), QString(), QRect(116, 258, 96, ButtonHeight))->hide();
}

} // namespace

namespace Tabs {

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
