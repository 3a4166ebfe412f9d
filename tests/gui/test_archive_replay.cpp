// A download from the test device replayed into the main window: "Back in Time" and "Apply" fill the
// DASHBOARD with the archived instant, blank the groups the archive does not hold and hold the Commits.
#include "ArchiveTestKit.h"
#include "ChartPlot.h"
#include "ChartWindow.h"
#include "Decoders.h"
#include "Led.h"
#include "TForm1.h"
#include "WindowTestKit.h"
#include "support/TestDevice.h"
#include "support/WindowProbe.h"
#include "tabs/TabKit.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace ArchiveTestKit;
using namespace WindowTestKit;

namespace {

class ArchiveReplay : public ArchiveWindow
{
protected:
    void SetUp() override
    {
        ArchiveWindow::SetUp();
        typeDeviceIntoConnectionBox(*window, device, QStringLiteral("#klszypyetum#$"));
    }

    QString text(const char *name) const { return control(name)->property("text").toString(); }
    QLabel *pastIndicator() const
    {
        return findControl<QLabel>(window->statusBar(), QStringLiteral("PastIndicator"));
    }

    // Downloads the period and returns its chart window, shown.
    TForm2 *download()
    {
        window->findChild<QTabWidget *>(QStringLiteral("PDU_Setting"))->setCurrentIndex(11);
        QTest::mouseClick(control<QPushButton>("BitBtn11"), Qt::LeftButton);
        const bool shown = waitForShownChart();
        EXPECT_TRUE(shown) << WindowProbe::monitorLines(*window).join('\n').toStdString();
        return shown ? window->ArchiveChartWindow.data() : nullptr;
    }

    // A double click on the chart at instant t and "Back in Time" from its popup: "Return to the past"
    // shows.
    void openReturnPanel(TForm2 *chart, TDateTime t)
    {
        ChartPlot *plot = chart->Chart1();
        const QPoint p(int(std::lround(plot->xAxis->coordToPixel(t))), plot->height() / 2);
        QTest::mouseDClick(plot, Qt::LeftButton, {}, p);
        QMenu *popup = chart->PopupMenu1();
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000));
        QAction *backInTime = chart->findChild<QAction *>(QStringLiteral("MenuItem26"));
        ASSERT_TRUE(backInTime->isEnabled());
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(backInTime).center());
        ASSERT_TRUE(QTest::qWaitFor(
                [&] { return chart->findChild<QWidget *>(QStringLiteral("Panel4"))->isVisible(); }));
    }

    // The last row of a kind the device sent at or before x, decoded.
    template<typename Record>
    Record lastSentAtOrBefore(const char *type, TDateTime x, void (*decode)(QByteArrayView, Record &))
    {
        Record last;
        for (const QByteArray &row : sentRows(device, type)) {
            Record rec;
            decode(row, rec);
            if (rec.Time <= x)
                last = rec;
        }
        return last;
    }

    TestDevice device;
};

TEST_F(ArchiveReplay, ApplyFillsTheDashboardWithTheArchivedInstant)
{
    TForm2 *chart = download();
    ASSERT_NE(chart, nullptr);
    ASSERT_NO_FATAL_FAILURE(openReturnPanel(chart, Day + 8.5 / 24 + 10.5 / 86400));
    for (const char *led : {"uELED70", "uELED71", "uELED72"})
        EXPECT_EQ(findControl<TuELED>(chart, QString::fromLatin1(led))->Color(), QColor(0x00, 0x80, 0x00))
                << led;
    const TDateTime x = chart->instantAt(chart->PopupPoint.x());

    window->findChild<QTabWidget *>(QStringLiteral("PDU_Setting"))->setCurrentIndex(11);
    QTest::mouseClick(findControl<QPushButton>(chart, QStringLiteral("BitBtn97")), Qt::LeftButton);

    const TDataRec data = lastSentAtOrBefore<TDataRec>("mea", x, IdTelnetGet_Data);
    const TEventsRec events = lastSentAtOrBefore<TEventsRec>("evt", x, IdTelnetGet_Events);
    const DeviceState &state = window->link().state();
    EXPECT_EQ(state.PDUData.Time, data.Time);
    EXPECT_EQ(state.PDUData.Voltage, data.Voltage);
    EXPECT_EQ(state.PDUData.Temperature, data.Temperature);
    EXPECT_EQ(state.PDUData.Humidity, data.Humidity);
    EXPECT_EQ(state.PDUData.SlotCurrent, data.SlotCurrent);
    EXPECT_EQ(state.PDUEvents.SlotState, events.SlotState);
    EXPECT_EQ(state.PDUEvents.HighAlarms, events.HighAlarms);
    EXPECT_EQ(state.PDUEvents.SlotLowAlarms, events.SlotLowAlarms);
    const ChartSeries &settings = chart->data().SeriesSetting;
    ASSERT_GE(settings.lastIndexAtOrBefore(x), 0);
    TSettRec sett;
    IdTelnetGet_Sett(settings.Label(settings.lastIndexAtOrBefore(x)).toLatin1(), sett);
    EXPECT_EQ(state.PDUSett, sett);

    // The DASHBOARD shows the instant; the groups without archived data are blank and disabled.
    EXPECT_EQ(window->findChild<QTabWidget *>(QStringLiteral("PDU_Setting"))->currentIndex(), 0);
    EXPECT_EQ(text("Edit35"), Formats::DateTimeToStr(data.Time));
    EXPECT_EQ(text("Label31"), QStringLiteral("%1[V]").arg(data.Voltage, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(text("Label11"), QString::number(data.SlotCurrent[1] / 100.0, 'f', 2) + QStringLiteral("[A]"));
    int inputs = 0;
    for (const char *group : {"GroupBox40", "GroupBox43", "GroupBox38", "GroupBox23", "GroupBox44"}) {
        for (QWidget *child : control(group)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const bool input = qobject_cast<QLineEdit *>(child) || qobject_cast<QComboBox *>(child)
                    || qobject_cast<QRadioButton *>(child) || qobject_cast<QSpinBox *>(child)
                    || (qobject_cast<QPushButton *>(child) && TabKit::tag(child) != 20);
            if (!input)
                continue;
            ++inputs;
            EXPECT_FALSE(child->isEnabled()) << group << " " << child->objectName().toStdString();
        }
    }
    EXPECT_GT(inputs, 10);
    EXPECT_EQ(text("Label525"), QStringLiteral("----[days]"));
    EXPECT_FALSE(chart->findChild<QWidget *>(QStringLiteral("Panel4"))->isVisible());
    // The window says it holds the past, and writes wait for the next live settings read.
    EXPECT_TRUE(window->CommitsHeld());
    const QString past = QStringLiteral("Return to the past: ") + Formats::DateTimeToStr(x);
    EXPECT_TRUE(pastIndicator()->isVisible());
    EXPECT_EQ(pastIndicator()->text(), past);
    EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join('\n').toStdString();

    // The next live read shows the device again. GetData is pressed while the session the download
    // ended is still being closed after its "quit": the reads go out on a new session all the same.
    QTest::mouseClick(control<QPushButton>("BitBtn16"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->CommitsHeld(); }, 15000))
            << WindowProbe::monitorLines(*window).join('\n').toStdString();
    EXPECT_FALSE(pastIndicator()->isVisible());
    EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join('\n').toStdString();
}

// The indicator stays while the display holds the instant, whatever the status bar shows meanwhile (a
// menu item's status tip), and goes with a Clear Form.
TEST_F(ArchiveReplay, TheIndicatorOutlastsStatusTipsAndGoesWithClearForm)
{
    TForm2 *chart = download();
    ASSERT_NE(chart, nullptr);
    ASSERT_NO_FATAL_FAILURE(openReturnPanel(chart, Day + 8.5 / 24));
    const TDateTime x = chart->instantAt(chart->PopupPoint.x());
    QTest::mouseClick(findControl<QPushButton>(chart, QStringLiteral("BitBtn97")), Qt::LeftButton);
    ASSERT_TRUE(pastIndicator()->isVisible());

    QStatusTipEvent tip(QStringLiteral("Copy the selected lines"));
    QApplication::sendEvent(window.get(), &tip);
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Copy the selected lines"));
    EXPECT_TRUE(pastIndicator()->isVisible());
    EXPECT_EQ(pastIndicator()->text(), QStringLiteral("Return to the past: ") + Formats::DateTimeToStr(x));
    QStatusTipEvent gone {QString()};
    QApplication::sendEvent(window.get(), &gone);
    EXPECT_TRUE(pastIndicator()->isVisible());

    QTest::mouseClick(control<QPushButton>("BitBtn12"), Qt::LeftButton); // "ClearForm"
    EXPECT_FALSE(pastIndicator()->isVisible());
    EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join('\n').toStdString();
}

} // namespace
