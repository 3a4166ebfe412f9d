// The command-line monitor: a bounded log that follows its newest line unless the operator scrolled up.
#include "TForm1.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

// A week of autorefresh would otherwise grow the log without bound.
constexpr int MonitorLines = 10000;

} // namespace

void TForm1::setUpMonitor()
{
    m_memo1->setMaximumBlockCount(MonitorLines);
    QScrollBar *bar = m_memo1->verticalScrollBar();
    // Whether the view follows the newest line: only the operator's own scrolling changes it. A range
    // change (a new line, or a long line bringing in the horizontal bar) keeps a following view at the end.
    auto follows = std::make_shared<bool>(true);
    connect(bar, &QScrollBar::actionTriggered, this,
            [bar, follows](int) { *follows = bar->sliderPosition() >= bar->maximum(); });
    connect(bar, &QScrollBar::rangeChanged, this, [bar, follows](int, int max) {
        if (*follows)
            bar->setValue(max);
    });
}
