// The chart window's replay of an archived instant: the double-click popup, "Back in Time" and the
// "Return to the past" panel with its "Apply".
#include "ChartViews.h"

#include "ChartHost.h"
#include "ChartPlot.h"
#include "InfoPanels.h"
#include "Led.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

void TForm2::Chart1DblClick()
{
    PopupPoint = LastMousePos;
    const TDateTime x = instantAt(PopupPoint.x());
    m_views->MenuItem26->setEnabled(PeriodStart() <= x && x <= PeriodStop());
    m_views->PopupMenu1->popup(QCursor::pos());
}

void TForm2::MenuItem26Click()
{
    Views &v = *m_views;
    const TDateTime x = instantAt(PopupPoint.x());
    v.Panel4->move(returnPanelPosition(PopupPoint));
    v.Panel4->show();
    v.Panel4->raise();
    v.Label30->setText(Formats::DateToStr(x));
    v.Label29->setText(Formats::TimeToStr(x));
    // "Apply" replays this instant and these findings, however the chart moves meanwhile.
    v.replayInstant = x;
    v.replayKinds = replayKindsAt(*m_data, x);
    v.uELED70->setColor(v.replayKinds.measurements ? LedOn : LedOff);
    v.uELED71->setColor(v.replayKinds.events ? LedOn : LedOff);
    v.uELED72->setColor(v.replayKinds.settings ? LedOn : LedOff);
    v.BitBtn97->setEnabled(v.replayKinds.measurements);
}

void TForm2::BitBtn11Click()
{
    BackToThePast(m_views->replayInstant);
    m_views->Panel4->hide();
}

void TForm2::BackToThePast(TDateTime x)
{
    // Decoded whole before anything of the main window changes: a failure leaves it as it was.
    const ReplayRecords records = replayRecordsAt(*m_data, x, m_views->replayKinds);
    if (m_host)
        m_host->showArchivedInstant(records.data, records.events, records.sett, x);
}
