#pragma once
// A chart window with a small download, for the tests of its panels, replay and exports.

#include "ChartPlot.h"
#include "ChartWindow.h"
#include "ErrorHandler.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace ChartTestKit {

constexpr TDateTime Start = 45730.0 + 8.0 / 24; // 2025.03.14 08:00
constexpr TDateTime Minute = 1.0 / 1440;
constexpr TDateTime Stop = Start + 60 * Minute;

// Every exception the application handler gets, by class and message.
struct RecordedErrors
{
    RecordedErrors()
    {
        setApplicationExceptionHandler([this](const KeltaError &error) {
            classes.append(error.ClassName());
            messages.append(error.Message());
        });
    }
    ~RecordedErrors() { setApplicationExceptionHandler({}); }
    QStringList classes;
    QStringList messages;
};

class ChartFixture : public ::testing::Test
{
protected:
    void makeWindow(QWidget *owner, ChartHost *host = nullptr)
    {
        window = new TForm2(owner, host, 10);
        window->resize(900, 620);
        window->setPeriodStart(Start);
        window->setPeriodStop(Stop);
        window->data().SeriesTimeBounders.AddXY(Start, 0);
        window->data().SeriesTimeBounders.AddXY(Stop, 0);
    }
    void TearDown() override { delete window.data(); }

    // Measurement rows every minute from Start: voltage 230 + row, slot s 0.1 A * s + 0.01 A * row,
    // temperature 20.0 C + row tenths, humidity 45.0 %.
    void addMeasurements(int rows, int firstRow = 0)
    {
        for (int row = firstRow; row < firstRow + rows; ++row) {
            TDataRec data;
            data.Time = Start + row * Minute;
            data.Voltage = 230 + row;
            data.Temperature = 200 + row;
            data.Humidity = 450;
            for (int s = 1; s <= 8; ++s)
                data.SlotCurrent[s] = 10 * s + row;
            data.PDUCurrent = 360 + 8 * row;
            window->data().addMeasurementRow(data, true, true);
        }
    }
    void completeAndShow()
    {
        for (int kind = 1; kind <= 3; ++kind)
            window->data().kindCompleted(kind);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 2000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Room on both sides of the period, so a cursor can stand before and after it.
        window->Chart1()->xAxis->setRange(Start - 30 * Minute, Stop + 30 * Minute);
        window->Chart1()->replot();
    }

    // The chart pixel of an instant, at mid height.
    QPoint pixelOf(TDateTime t) const
    {
        return {int(std::lround(window->Chart1()->xAxis->coordToPixel(t))), window->Chart1()->height() / 2};
    }
    void moveTo(TDateTime t) { QTest::mouseMove(window->Chart1(), pixelOf(t)); }

    template<typename T = QWidget>
    T *child(const QString &name) const
    {
        T *found = window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QAction *action(const char *name) const { return child<QAction>(QString::fromLatin1(name)); }

    // Opens the menu-bar menu that holds item and clicks the item, as the operator does.
    void clickMenuBarItem(QAction *item)
    {
        QMenuBar *bar = window->menuBar();
        for (QAction *top : bar->actions()) {
            QMenu *menu = top->menu();
            if (!menu || !menu->actions().contains(item))
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            return;
        }
        FAIL() << "no menu holds " << item->objectName().toStdString();
    }
    void clickPopupItem(QMenu *menu, QAction *item)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }

    QPointer<TForm2> window;
};

} // namespace ChartTestKit
