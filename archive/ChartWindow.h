#pragma once
// TForm2: the chart window of one archive download, with its sixteen series, statistics, event lines,
// zoom and pan.

#include "ChartData.h"
#include "ChartExport.h"
#include "Formats.h"

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <functional>
#include <memory>

class ChartHost;
class ChartPlot;
class EventLines;
class QAction;
class QCPPainter;
class QFileDialog;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QMouseEvent;
class SeriesPlottable;

// Created hidden by "Get data", filled by the link through its ChartData while hidden, shown by Timer1
// once the settings entry of its download has completed. Freed by its own close (it deletes itself), by
// "Cancel" or "Clear Queue" while hidden, or with its owner, the main window.
//
// Hooks for the floating panels, the replay and the exports: the View menu's items (MenuItem29 ..
// MenuItem32, with their Tag), the File and Edit export items (MenuItem5, MenuItem14, MenuItem9),
// chartMouseMoved after the cursor labels are set, and the series.
class TForm2 : public QMainWindow
{
    Q_OBJECT

public:
    // owner: the main window; host: what the window asks of it (may be null in tests).
    explicit TForm2(QWidget *owner, ChartHost *host = nullptr, int timerMs = 1000);
    ~TForm2() override;

    // ---- Fields ----
    QPoint LastMousePos; // the last mouse position over the chart, pixels
    QPoint DragStartCursor; // the panel drag
    QPoint PopupPoint; // the cursor at the last double click
    QRect DragStartBounds; // the panel drag
    QImage ClockFaceBitmap;
    QImage ClockHandsBitmap;

    TDateTime PeriodStart() const { return m_data->periodStart; }
    TDateTime PeriodStop() const { return m_data->periodStop; }
    qint32 StepSeconds() const { return m_data->stepSeconds; }
    void setPeriodStart(TDateTime value) { m_data->periodStart = value; }
    void setPeriodStop(TDateTime value) { m_data->periodStop = value; }
    void setStepSeconds(qint32 value) { m_data->stepSeconds = value; }

    // The points of the download; the link fills them through the shared pointer while the window lives.
    ChartData &data() { return *m_data; }
    const ChartData &data() const { return *m_data; }
    std::shared_ptr<ChartData> sharedData() const { return m_data; }

    // ---- Handlers ----
    void FormCreate();
    void Timer1Timer();
    void FormShow();
    void FormActivate();
    void FormClose();
    void FormCloseClick(); // "Close" in File and in the menu bar
    void CheckListBox1Click();
    void ListBox1Click();
    void ListBox1DblClick();
    void Chart1AfterPaint(QCPPainter *painter);
    void Chart1MouseMove(QMouseEvent *event);
    void ChartToolset1DataPointClickTool1PointClick(const QPoint &point);
    void MenuItem15Click(); // "Reset": the full extent
    void MenuItem17Click(QAction *item); // "Pointers", "Line", "XGridLines", "YGridLines"
    void FindSlotNames();

    // ---- Look-ups ----
    ChartSeries *FindSeriesAddress(int item);
    // The index of the last point of s at or before x; -1 when none. Every look-up of the cursor's or a
    // replayed instant's point goes through it, with or without a window.
    static int FindLastDataIndex(const ChartSeries &s, TDateTime x);
    // The value text of an item: inDisplayUnits says the value needs no scaling from device units;
    // withoutUnit drops the three-character unit ("21.3[C]" gives "21.3", "N/A" gives "").
    static QString SetDataFormat(int item, double value, bool inDisplayUnits, bool withoutUnit);
    // The panel (its parent) of a label, LED, shape, calendar or image; nullptr for any other control.
    static QFrame *FindParent(QObject *control);

    // ---- Floating panels (ChartPanels.cpp), clock (ChartClock.cpp), replay (ChartReplay.cpp), exports
    // (ChartExports.cpp) ----
    // Drag: sender is a panel or one of its controls; screenPos the cursor in screen coordinates.
    void Panel3MouseDown(QObject *sender, Qt::MouseButton button, Qt::MouseButtons shift,
                         const QPoint &screenPos);
    void Panel3MouseMove(QObject *sender, Qt::MouseButtons shift, const QPoint &screenPos);
    void Image1Click(QObject *sender); // the close images
    void ShowDataPanel(const QPoint &P, int Tag);
    void HideDataPanel(int Tag);
    void RefreshSlotsPanel(const QPoint &P);
    void RefreshAlarmsPanel(const QPoint &P);
    void RefreshValuePanel(const QPoint &P);
    void RefreshClockPanel(const QPoint &P);
    void DrawClockFace();
    void DrawClockHands(TDateTime t);
    void vsClockRedraw(QImage &bitmap);
    void MenuItem25Click(QAction *sender); // the View items
    void Chart1DblClick();
    void MenuItem26Click(); // "Back in Time"
    void BitBtn11Click(); // "Apply"
    // Replays instant x into the main window; throws (and changes nothing) when it cannot.
    void BackToThePast(TDateTime x);
    void MenuItem5Click(); // "Save selected data as ..."
    void MenuItem14Click(); // "Save image as ..."
    void MenuItem9Click(); // "Copy image to Clipboard"
    QMenu *PopupMenu1() const;
    // The save dialogs; tests answer them in place of the operator (an empty name is a cancel).
    std::function<QString(QFileDialog &dialog)> runSaveDialog;
    // Writes an export's file; tests watch the writing through it.
    std::function<void(const QString &fileName, const QByteArray &bytes)> writeExportFile = saveFileWhole;

    // The graph X of a pixel column of the chart (the chart's pixel-to-value conversion).
    TDateTime instantAt(int pixelX) const;
    ChartPlot *Chart1() const { return m_chart1; }
    QTimer &Timer1() { return m_timer1; }
    bool wasShown() const { return m_shownOnce; }
    // Every series plottable, by item (0..11 draw points; 12..15 are drawn as lines).
    SeriesPlottable *plottable(int item) const { return m_plottables[size_t(item)]; }

signals:
    // After Chart1MouseMove has set the cursor labels: the floating panels follow the cursor.
    void chartMouseMoved(const QPoint &position);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildLayout();
    void buildMenus();
    void applySeriesLook();
    // The floating panels, the popup and the replay's state (ChartPanels.cpp).
    struct Views;
    std::unique_ptr<Views> m_views;
    void buildFloatingPanels();
    void refreshVisiblePanels(const QPoint &position);

    std::shared_ptr<ChartData> m_data;
    ChartHost *m_host;
    QTimer m_timer1;
    bool m_shownOnce = false;

    ChartPlot *m_chart1 = nullptr;
    std::array<SeriesPlottable *, ChartItemCount> m_plottables {};
    EventLines *m_eventLines = nullptr;
    QFrame *m_panel1 = nullptr;
    QListWidget *m_checkListBox1 = nullptr;
    QListWidget *m_listBox1 = nullptr;
    QLabel *m_label183 = nullptr; // Start
    QLabel *m_label181 = nullptr; // Stop
    QLabel *m_label189 = nullptr; // Max
    QLabel *m_label191 = nullptr; // Avg
    QLabel *m_label188 = nullptr; // Min
    QLabel *m_label193 = nullptr; // Points
    QLabel *m_label195 = nullptr; // Step
    QLabel *m_label190 = nullptr; // Value
    QLabel *m_label179 = nullptr; // Date
    QMenu *m_viewMenu = nullptr;
    QAction *m_pointers = nullptr;
    QAction *m_line = nullptr;
    QAction *m_xGridLines = nullptr;
    QAction *m_yGridLines = nullptr;
};
