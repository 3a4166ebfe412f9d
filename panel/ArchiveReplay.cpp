// The main window's side of the replay: showing an archived instant as the device's state.
#include "ControlLookup.h"
#include "TForm1.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace {
// The groups an archive holds nothing for, blanked and disabled in this order.
const char *const GroupsWithoutArchive[] = {"GroupBox40", "GroupBox43", "GroupBox38", "GroupBox23",
                                            "GroupBox44"};
const QString PastText = QStringLiteral("Return to the past: ");
} // namespace

void TForm1::showArchivedInstant(const TDataRec &data, const TEventsRec &events, const TSettRec &sett,
                                 TDateTime x)
{
    ClearForm();
    DeviceState &state = m_link.state();
    state.PDUData = data;
    state.PDUEvents = events;
    state.PDUSett = sett;
    m_pduSetting->setCurrentIndex(0);
    FillData();
    for (const char *name : GroupsWithoutArchive)
        DisableAll(this, findControl<QGroupBox>(this, QString::fromLatin1(name)), false);
    findControl<QLabel>(this, QStringLiteral("Label525"))->setText(QStringLiteral("----[days]"));
    HoldCommitsUntilLiveSettings();
    // In a place of its own: a temporary message would give way to the next status tip of a menu.
    m_pastIndicator->setText(PastText + Formats::DateTimeToStr(x));
    m_pastIndicator->show();
    m_pduSetting->setFocus();
    activateWindow();
}

void TForm1::endArchivedInstant()
{
    m_pastIndicator->hide();
    m_pastIndicator->clear();
}
