// Autorefresh: Timer1 repeats the four periodic reads at the period chosen with UpDown5.
#include "TForm1.h"

#include "Led.h"
#include "UpDown.h"
#include "tabs/TabKit.h"

#include <QLineEdit>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct TGInterval
{
    const char *Name;
    qint32 Interval; // ms
};

// By UpDown5's position, 1-based. Position 1 is "off": its period only keeps Timer1's interval defined.
constexpr std::array<TGInterval, 8> GInterval {{
        {"off", 10000},
        {"10sec", 10000},
        {"20sec", 20000},
        {"30sec", 30000},
        {"1min", 60000},
        {"2min", 120000},
        {"5min", 300000},
        {"10min", 600000},
}};

const TGInterval &intervalAt(int position)
{
    return GInterval[std::clamp(position, 1, int(GInterval.size())) - 1];
}

} // namespace

void TForm1::UpDown5Click()
{
    const int position = m_upDown5->Position();
    const TGInterval &row = intervalAt(position);
    m_edit4->setText(QString::fromLatin1(row.Name));
    m_timer1.setInterval(std::max(1, int(std::lround(row.Interval * m_link.timing().autorefreshScale))));
    if (position > 1) {
        m_uELED25->setColor(Colours::clGreen);
        m_timer1.start();
    } else {
        m_uELED25->setColor(Colours::clWhite);
        m_timer1.stop();
    }
}

void TForm1::uELED25Click()
{
    m_upDown5->setPosition(m_upDown5->Position() > 1 ? 1 : 2);
    UpDown5Click();
}

void TForm1::Get()
{
    // A poll is never stacked on queued work: while anything is queued the tick waits for the next.
    if (m_timer1.isActive() && m_link.CommandInQueue() == 0)
        GetData_();
}
