// TForm2, the chart window: layout, series look, statistics, value texts, event lines, cursor, zoom.
#include "ChartWindow.h"

#include "ChartViews.h"
#include "InfoPanels.h"

#include "ChartHost.h"
#include "ChartPlot.h"
#include "Conversions.h"
#include "EventLines.h"
#include "Guard.h"
#include "Led.h"
#include "SeriesPlottable.h"
#include "Shape.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

namespace {

// Both lists use this row height, in the check list's size hints and in the swatch delegate, so a
// swatch stays beside its text. Sixteen rows make 16 * 17 = 272 pixels, to which buildLayout adds
// the frame.
constexpr int ItemHeight = 17;
constexpr int Panel1Width = 176;

// The check list: text and series colour of each item.
struct ItemLook
{
    const char *text;
    QColor color;
};
// Indexed by item number, so the order must follow the Item constants. The slot texts are only
// initial: FindSlotNames replaces them when the window is first shown.
const ItemLook ItemLooks[ChartItemCount] = {
        {"Temperature", QColor(0x00, 0x00, 0x80)}, // navy
        {"Humidity", QColor(0x80, 0x00, 0x00)}, // maroon
        {"Voltage", QColor(0x80, 0x80, 0x00)}, // olive
        {"PDU Current", QColor(0x00, 0x80, 0x80)}, // teal
        {"Slot1 Current", QColor(0, 0, 0)},
        {"Slot2 Current", QColor(0, 0, 0)},
        {"Slot3 Current", QColor(0, 0, 0)},
        {"Slot4 Current", QColor(0, 0, 0)},
        {"Slot5 Current", QColor(0, 0, 0)},
        {"Slot6 Current", QColor(0, 0, 0)},
        {"Slot7 Current", QColor(0, 0, 0)},
        {"Slot8 Current", QColor(0, 0, 0)},
        {"Slot State Changes", QColor(0x00, 0x80, 0x00)}, // green
        {"Alarm Events", QColor(0xFF, 0x00, 0x00)}, // red
        {"Setting Changes", QColor(0xFF, 0x00, 0xFF)}, // fuchsia
        {"Time Bounders", QColor(0x00, 0x00, 0xFF)}, // the chart's default series colour
};

// Value texts of the statistics by item. The device counts in the pattern's last decimal.
const ValuePattern *valuePattern(int item)
{
    if (item == ItemTemp)
        return &ValuePatterns::Celsius;
    if (item == ItemHum)
        return &ValuePatterns::Percent;
    if (item == ItemVolt)
        return &ValuePatterns::Volts;
    // The PDU current and the eight slot currents share one pattern; the upper bound is exclusive,
    // so the last slot is ItemCur1 + 7.
    if (item >= ItemCurPDU && item < ItemCur1 + 8)
        return &ValuePatterns::Amperes;
    // The event items and the period bounds have no number to show; SetDataFormat turns the null
    // into "N/A" for them.
    return nullptr;
}

// A picture mask: the value rounded half away from zero to its decimals.
QString formatValue(double value, int decimals, int integerDigits)
{
    // The value becomes a whole count of its last decimal before the text is made: 21.25 with one
    // decimal scales to 212.5, rounds to 213 and reads 21.3; -21.25 rounds to -213.
    const double scaled = value * std::pow(10.0, decimals);
    return formatFixed(qint64(std::llround(scaled)), decimals, integerDigits);
}

// The colour swatches beside the check list: the row's series colour inset by 2 pixels, on the selection
// colour when the row is selected. No text.
class SwatchDelegate : public QStyledItemDelegate
{
public:
    // The colour is asked for on each paint instead of being stored per row, so a changed series
    // colour shows as soon as the list repaints.
    SwatchDelegate(QObject *parent, std::function<QColor(int)> color)
        : QStyledItemDelegate(parent)
        , m_color(std::move(color))
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // The background covers the whole row first, so the selection colour remains visible as a
        // 2 pixel border round the swatch; a row 17 pixels high leaves a swatch of 13.
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        painter->fillRect(option.rect.adjusted(2, 2, -2, -2), m_color(index.row()));
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // This replaces the base class's hint, which would read the size stored in the item, so
        // the height here must equal that of the check list's rows.
        return {20, ItemHeight};
    }

private:
    std::function<QColor(int)> m_color;
};

QLabel *valueLabel(QWidget *parent, const char *name, const char *text)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// The order matters: buildLayout needs m_data for the plottables, and FormCreate draws the clock
// only after the panels are built. The window is not shown here; the timer starts last and shows
// it once the settings have arrived.
TForm2::TForm2(QWidget *owner, ChartHost *host, int timerMs)
    : QMainWindow(owner, Qt::Window)
    , m_views(std::make_unique<Views>())
    , m_data(std::make_shared<ChartData>())
    , m_host(host)
{
    setObjectName(QStringLiteral("Form2"));
    // Closing deletes the object, so it must be created with new. The points are held by a shared
    // pointer and outlive the window for as long as another holder keeps them.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("KELTA Supervisor System - "));
    setMinimumSize(594, 478);
    buildLayout();
    buildMenus();
    applySeriesLook();
    buildFloatingPanels();

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(timerMs);
    connect(&m_timer1, &QTimer::timeout, this, guarded(this, &TForm2::Timer1Timer));
    FormCreate();
    m_timer1.start();
}

// Defined here and not in the header, because destroying m_views needs the complete Views type,
// which the header only declares.
TForm2::~TForm2() = default;

void TForm2::buildLayout()
{
    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_chart1 = new ChartPlot(central);
    m_chart1->setObjectName(QStringLiteral("Chart1"));
    m_chart1->fullExtent = [this] {
        MenuItem15Click();
    };
    row->addWidget(m_chart1, 1);
    // One plottable per item at the same index, the event items included, so that plottable(item)
    // works for every item number.
    for (int item = 0; item < ChartItemCount; ++item) {
        m_plottables[size_t(item)] =
                new SeriesPlottable(m_chart1->xAxis, m_chart1->yAxis, *m_data->series(item));
        m_plottables[size_t(item)]->setName(m_data->series(item)->name());
    }
    m_eventLines = new EventLines(m_chart1, [this](QCPPainter *painter) { Chart1AfterPaint(painter); });
    connect(m_chart1, &QCustomPlot::mouseMove, this, guarded(this, &TForm2::Chart1MouseMove));
    // The data-point tool takes the position first: the replay's popup opens for the point it took.
    connect(m_chart1, &QCustomPlot::mouseDoubleClick, this, guarded([this](QMouseEvent *event) {
                // Only the left button opens the replay; a double click with another button leaves
                // LastMousePos as it was.
                if (event->button() != Qt::LeftButton)
                    return;
                ChartToolset1DataPointClickTool1PointClick(event->pos());
                Chart1DblClick();
            }));

    m_panel1 = new QFrame(central);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setFixedWidth(Panel1Width);
    // The panel has a fixed width: a font of fixed pixel size keeps a whole date and time in its labels.
    QFont small = m_panel1->font();
    small.setPixelSize(11);
    m_panel1->setFont(small);
    row->addWidget(m_panel1);
    auto *column = new QVBoxLayout(m_panel1);
    column->setContentsMargins(4, 4, 4, 4);

    auto *lists = new QHBoxLayout;
    lists->setSpacing(0);
    m_checkListBox1 = new QListWidget(m_panel1);
    m_checkListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    m_listBox1 = new QListWidget(m_panel1);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setFixedWidth(24);
    // setItemDelegate takes no ownership; the list passed as parent frees the delegate. The lambda
    // reads the series by row, which works because the row is the item number.
    m_listBox1->setItemDelegate(
            new SwatchDelegate(m_listBox1, [this](int row) { return m_data->series(row)->color; }));
    // Neither list can show a scroll bar, and each is tall enough for all its rows, so the two
    // cannot scroll apart and lose their row for row match.
    for (QListWidget *list : {m_checkListBox1, m_listBox1}) {
        list->setUniformItemSizes(true);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setFixedHeight(ChartItemCount * ItemHeight + 2 * list->frameWidth());
    }
    // Each new entry is appended, which makes the row equal to the item number; the handlers rely
    // on that. The signals are connected after this loop, so filling the lists does not run
    // CheckListBox1Click.
    for (int item = 0; item < ChartItemCount; ++item) {
        auto *check = new QListWidgetItem(QString::fromLatin1(ItemLooks[item].text), m_checkListBox1);
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        check->setCheckState(Qt::Checked);
        check->setSizeHint(QSize(0, ItemHeight));
        auto *swatch = new QListWidgetItem(m_listBox1);
        swatch->setSizeHint(QSize(0, ItemHeight));
    }
    lists->addWidget(m_checkListBox1, 1);
    lists->addWidget(m_listBox1);
    column->addLayout(lists);
    // A click reports a newly selected row, a change reports a toggled check mark, also one made
    // by keyboard. Clicking a box may run the handler twice, which only recomputes the same
    // result.
    connect(m_checkListBox1, &QListWidget::itemClicked, this, guarded([this] { CheckListBox1Click(); }));
    connect(m_checkListBox1, &QListWidget::itemChanged, this, guarded([this] { CheckListBox1Click(); }));
    connect(m_listBox1, &QListWidget::itemClicked, this, guarded([this] { ListBox1Click(); }));
    connect(m_listBox1, &QListWidget::itemDoubleClicked, this, guarded([this] { ListBox1DblClick(); }));

    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(4);
    // The label column holds references to the member pointers, so the assignment in the loop
    // below sets the members themselves. A new row needs only a new entry here.
    const struct
    {
        const char *caption;
        QLabel *&label;
        const char *name;
        const char *text;
    } values[] = {
            {"Start:", m_label183, "Label183", "yyyy.mm.dd_hh:mm:ss"},
            {"Stop:", m_label181, "Label181", "yyyy.mm.dd_hh:mm:ss"},
            {"Max:", m_label189, "Label189", "value"},
            {"Avg:", m_label191, "Label191", "value"},
            {"Min:", m_label188, "Label188", "value"},
            {"Points:", m_label193, "Label193", "value"},
            {"Step:", m_label195, "Label195", "value"},
            {"Value:", m_label190, "Label190", "N/A"},
            {"Date:", m_label179, "Label179", "N/A"},
    };
    int line = 0;
    for (const auto &value : values) {
        grid->addWidget(new QLabel(QString::fromLatin1(value.caption), m_panel1), line, 0);
        value.label = valueLabel(m_panel1, value.name, value.text);
        grid->addWidget(value.label, line, 1);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addStretch(1);
    setCentralWidget(central);

    // Left axis from 0, marks at nice steps; the bottom axis is the date-time axis of ChartPlot.
    m_chart1->yAxis->setRangeLower(0);
    m_chart1->legend->setVisible(false);
}

void TForm2::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto action = [this](QMenu *menu, const char *name, const char *text) {
        QAction *a = menu->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    QMenu *file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("MenuItemFile"));
    action(file, "MenuItem5", "Save selected data as ...");
    action(file, "MenuItem14", "Save image as ...");
    action(file, "MenuItemPrint", "Print");
    connect(action(file, "MenuItemClose", "Close"), &QAction::triggered, this,
            guarded(this, &TForm2::FormCloseClick));

    QMenu *edit = bar->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("MenuItemEdit"));
    action(edit, "MenuItem9", "Copy image to Clipboard");

    // The floating panels' items; their Tag names the panel.
    m_viewMenu = bar->addMenu(QStringLiteral("View"));
    m_viewMenu->setObjectName(QStringLiteral("MenuItemView"));
    const struct
    {
        const char *name;
        const char *text;
        int tag;
    } panels[] = {{"MenuItem29", "Slot States Panel", 1},
                  {"MenuItem31", "Alarms Panel", 2},
                  {"MenuItem30", "Clock/Calendar", 4},
                  {"MenuItem32", "Value Panel", 6}};
    for (const auto &panel : panels) {
        QAction *a = action(m_viewMenu, panel.name, panel.text);
        a->setCheckable(true);
        // The tags are not consecutive (1, 2, 4, 6), so a panel has to be looked up by its tag and
        // not by its position in the menu.
        a->setProperty("Tag", panel.tag);
    }

    QMenu *chart = bar->addMenu(QStringLiteral("Chart"));
    chart->setObjectName(QStringLiteral("MenuItemChart"));
    // Each entry refers to a member action, which the loop fills. "Pointers" is hidden but
    // checked: MenuItem17Click still reads its mark and so keeps the points visible.
    const struct
    {
        QAction *&item;
        const char *name;
        bool checked;
        bool visible;
    } options[] = {
            {m_pointers, "Pointers", true, false},
            {m_line, "Line", false, true},
            {m_xGridLines, "XGridLines", true, true},
            {m_yGridLines, "YGridLines", true, true},
    };
    for (const auto &option : options) {
        option.item = action(chart, option.name, option.name);
        option.item->setCheckable(true);
        option.item->setChecked(option.checked);
        option.item->setVisible(option.visible);
        // A checkable item has toggled its mark when it triggers.
        QAction *item = option.item;
        // The action pointer is captured by value because the options table is local and gone by
        // the time the action triggers.
        connect(item, &QAction::triggered, this, guarded([this, item] { MenuItem17Click(item); }));
    }

    QAction *close = bar->addAction(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("MenuItemBarClose"));
    connect(close, &QAction::triggered, this, guarded(this, &TForm2::FormCloseClick));
    QAction *reset = bar->addAction(QStringLiteral("Reset"));
    reset->setObjectName(QStringLiteral("MenuItem15"));
    connect(reset, &QAction::triggered, this, guarded(this, &TForm2::MenuItem15Click));
}

void TForm2::applySeriesLook()
{
    for (int item = 0; item < ChartItemCount; ++item)
        m_data->series(item)->color = ItemLooks[item].color;
    // The event series and the period bounds are lines of Chart1AfterPaint, never points.
    for (int item = ItemState; item <= ItemTimeBounders; ++item) {
        // The period bounds stay active so that their points count in the extent MenuItem15Click
        // computes, while the event series do not. CheckListBox1Click leaves these flags alone, as
        // it sets active only for items below ItemState.
        ChartSeries *s = m_data->series(item);
        s->active = item == ItemTimeBounders;
        s->pointerVisible = false;
    }
}

// ---- Life cycle ----

void TForm2::FormCreate()
{
    // The two layers of the analog clock, empty until the clock draws them.
    ClockFaceBitmap = QImage();
    ClockHandsBitmap = QImage();
    DrawClockFace();
}

void TForm2::Timer1Timer()
{
    // Checked at each tick until the settings entry has completed; the window stays hidden until
    // then. Stopping the timer before show makes this a single event.
    if (!m_data->settingsDone())
        return;
    m_timer1.stop();
    show();
}

void TForm2::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored, and must not repeat the first-time setup. The flag is set before the setup, so a
    // failure in it is not retried at the next show.
    if (m_shownOnce || event->spontaneous())
        return;
    m_shownOnce = true;
    runGuarded([this] {
        // Centres the window on its owner. An owner of 1000 x 800 at (100, 100) has its centre at
        // (599, 499); a window of 594 x 478 has its own at (296, 238), so it moves to (303, 261).
        if (QWidget *owner = parentWidget())
            move(owner->geometry().center() - rect().center());
        FormShow();
    });
}

void TForm2::FormShow()
{
    // A row must be current before the statistics can be filled, as CheckListBox1Click reads the
    // selected item from the list.
    m_checkListBox1->setCurrentRow(ItemTemp);
    CheckListBox1Click();
    FindSlotNames();
    // The kinds the download asked for, as they were at "Get data": the items of the others are
    // unchecked and disabled.
    const auto disable = [this](int from, int to) {
        for (int item = from; item <= to; ++item) {
            QListWidgetItem *entry = m_checkListBox1->item(item);
            // Without the blocker each entry would emit itemChanged and run the statistics and a
            // replot; the single call after the three tests does it once for all of them.
            const QSignalBlocker blocker(m_checkListBox1);
            entry->setCheckState(Qt::Unchecked);
            entry->setFlags(entry->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
        }
    };
    if (!m_data->kindRequested[ArchiveMeasurements])
        disable(ItemTemp, ItemCur1 + 7);
    if (!m_data->kindRequested[ArchiveEvents])
        disable(ItemState, ItemAlarm);
    if (!m_data->kindRequested[ArchiveSettings])
        disable(ItemSetting, ItemSetting);
    // Copies the cleared check marks into the series' active flags. It has to precede
    // MenuItem15Click, which takes its extent from the active series only.
    CheckListBox1Click();
    MenuItem15Click();
    if (m_host)
        m_host->resetArchiveProgress();
}

bool TForm2::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        runGuarded([this] { FormActivate(); });
    return QMainWindow::event(event);
}

void TForm2::FormActivate()
{
    if (m_host)
        m_host->chartWindowActivated(this);
}

void TForm2::closeEvent(QCloseEvent *event)
{
    runGuarded([this] { FormClose(); });
    event->accept();
}

void TForm2::FormClose()
{
    // The window may be closed while still hidden. Its deletion is deferred, and a tick arriving
    // before it could show the window again.
    m_timer1.stop();
    ClockFaceBitmap = QImage();
    ClockHandsBitmap = QImage();
}

void TForm2::FormCloseClick()
{
    close();
}

// ---- Series, statistics, value texts ----

ChartSeries *TForm2::FindSeriesAddress(int item)
{
    return m_data->series(item);
}

int TForm2::FindLastDataIndex(const ChartSeries &s, TDateTime x)
{
    return s.lastIndexAtOrBefore(x);
}

QString TForm2::SetDataFormat(int item, double value, bool inDisplayUnits, bool withoutUnit)
{
    QString text;
    if (const ValuePattern *pattern = valuePattern(item)) {
        // Device units are whole counts of the last decimal: with one decimal 213 becomes 21.3,
        // while a value already in display units passes unchanged. An item outside all known
        // ranges leaves the text empty.
        const double display = inDisplayUnits ? value : value / std::pow(10.0, pattern->decimals);
        text = formatValue(display, pattern->decimals, pattern->integerDigits) + QLatin1String(pattern->unit);
    } else if (item >= ItemState && item <= ItemTimeBounders) {
        text = QStringLiteral("N/A");
    }
    // Relies on each unit being exactly three characters long, brackets included; a pattern with a
    // longer or shorter unit would cut wrongly here. An empty text stays empty.
    if (withoutUnit)
        text.chop(3);
    return text;
}

void TForm2::CheckListBox1Click()
{
    const int selected = m_checkListBox1->currentRow();
    {
        const QSignalBlocker blocker(m_listBox1);
        m_listBox1->setCurrentRow(selected);
    }
    // Only the measurement series take their active flag from the check marks. Chart1AfterPaint
    // reads the marks of the event items and the period bounds directly from the list.
    for (int item = ItemTemp; item < ItemState; ++item)
        m_data->series(item)->active = m_checkListBox1->item(item)->checkState() == Qt::Checked;

    // With no row selected the labels keep their previous texts, but the chart is still redrawn.
    if (const ChartSeries *s = selected >= 0 ? m_data->series(selected) : nullptr) {
        const ChartSeries::Statistics stats = s->statistics();
        // Maximum, minimum and average mean nothing without a point, so an empty series gets "N/A"
        // and "0[rec]". The points are already in display units, hence the true argument. For an
        // event item SetDataFormat gives "N/A" even when there are points, and only the count is
        // informative.
        if (stats.count >= 1) {
            m_label189->setText(SetDataFormat(selected, stats.max, true, false));
            m_label188->setText(SetDataFormat(selected, stats.min, true, false));
            m_label191->setText(SetDataFormat(selected, stats.average, true, false));
            m_label195->setText(selected < ItemState
                                        ? QString::number(StepSeconds()) + QStringLiteral("[sec]")
                                        : QStringLiteral("1[sec]"));
            m_label193->setText(QString::number(stats.count) + QStringLiteral("[rec]"));
        } else {
            for (QLabel *label : {m_label189, m_label188, m_label191, m_label195})
                label->setText(QStringLiteral("N/A"));
            m_label193->setText(QStringLiteral("0[rec]"));
        }
    }
    m_chart1->replot();
}

void TForm2::ListBox1Click()
{
    // The check list holds the selection that counts: the row must be moved there first, because
    // CheckListBox1Click reads it from there and copies it back.
    m_checkListBox1->setCurrentRow(m_listBox1->currentRow());
    CheckListBox1Click();
}

void TForm2::ListBox1DblClick()
{
    const int selected = m_checkListBox1->currentRow();
    ChartSeries *s = m_data->series(selected);
    if (!s)
        return;
    const QColor chosen = QColorDialog::getColor(s->color, this, QStringLiteral("Set color"));
    // An invalid colour means the dialog was cancelled; the series then keeps its colours.
    if (!chosen.isValid())
        return;
    s->color = chosen;
    s->lineColor = chosen;
    // The swatch delegate reads the colour only while painting, so the list has to be told to
    // repaint; the replot does the same for the chart.
    m_listBox1->viewport()->update();
    m_chart1->replot();
}

// Event lines: each change of the checked event series after the first point, then the period bounds.
void TForm2::Chart1AfterPaint(QCPPainter *painter)
{
    const QRect area = m_chart1->axisRect()->rect();
    const int height = m_chart1->height();
    const int selected = m_checkListBox1->currentRow();
    auto drawLines = [&](const ChartSeries &s, int width, int from) {
        painter->setPen(QPen(s.color, width, Qt::SolidLine, Qt::FlatCap));
        // Remembers the last column drawn, so that neighbouring points on the same pixel give one
        // line: columns 120, 120, 121 draw two. INT_MIN cannot equal a visible column, so the
        // first line is never dropped.
        int lastColumn = INT_MIN;
        for (int i = from; i < s.Count(); ++i) {
            const int px = int(std::lround(m_chart1->xAxis->coordToPixel(s.X(i))));
            // The right end of the extent maps one pixel past the area's last column.
            if (px == lastColumn || px < area.left() || px > area.right() + 1)
                continue;
            lastColumn = px;
            painter->drawLine(QLineF(px, 0, px, height));
        }
    };
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The selected event series is drawn 2 pixels wide to stand out. Starting at index 1 leaves
    // out the first point, so a series with a single point draws nothing.
    for (int item = ItemState; item <= ItemSetting; ++item) {
        if (m_checkListBox1->item(item)->checkState() == Qt::Checked)
            drawLines(*m_data->series(item), item == selected ? 2 : 1, 1);
    }
    // Drawn last, so the bounds lie over the event lines, and from index 0, because here the first
    // point is itself a bound. Unchecking the item hides the lines but leaves the extent
    // unchanged.
    if (m_checkListBox1->item(ItemTimeBounders)->checkState() == Qt::Checked)
        drawLines(m_data->SeriesTimeBounders, 2, 0);
}

// ---- Cursor, zoom, options ----

TDateTime TForm2::instantAt(int pixelX) const
{
    return m_chart1->xAxis->pixelToCoord(pixelX);
}

void TForm2::Chart1MouseMove(QMouseEvent *event)
{
    // The signal comes last: its receivers find LastMousePos and both labels already updated for
    // this position.
    LastMousePos = event->pos();
    const double x = m_chart1->xAxis->pixelToCoord(LastMousePos.x());
    const double y = m_chart1->yAxis->pixelToCoord(LastMousePos.y());
    m_label179->setText(Formats::DateTimeToStr(x));
    // One decimal whatever item is selected, since the height of the cursor on the shared left
    // axis belongs to no single series.
    m_label190->setText(formatValue(y, 1, 1));
    emit chartMouseMoved(LastMousePos);
}

void TForm2::ChartToolset1DataPointClickTool1PointClick(const QPoint &point)
{
    // Shares the field with Chart1MouseMove. Storing the clicked point makes Chart1DblClick, which
    // runs next, work from the click and not from an earlier move.
    LastMousePos = point;
}

void TForm2::MenuItem15Click()
{
    double left = 0, right = 0, top = 0;
    bool any = false;
    for (int item = 0; item < ChartItemCount; ++item) {
        const ChartSeries *s = m_data->series(item);
        double minX, maxX, minY, maxY;
        // The coordinates are set only when bounds returns true, so a series without points must
        // be skipped before they are read.
        if (!s->active || !s->bounds(minX, maxX, minY, maxY))
            continue;
        // The first series with points seeds both ends; comparing with the initial 0 would stretch
        // the axis back to day zero. The top may start from 0 because the left axis does too.
        left = any ? std::min(left, minX) : minX;
        right = any ? std::max(right, maxX) : maxX;
        top = std::max(top, maxY);
        any = true;
    }
    // No points, or all of them at one instant, gives no usable width, so the requested period is
    // shown. If that is empty or reversed too, the axis spans one hour: times count in days, so an
    // hour is 1.0 / 24.
    if (!any || right <= left) {
        left = PeriodStart();
        right = PeriodStop() > left ? PeriodStop() : left + 1.0 / 24;
    }
    m_chart1->xAxis->setRange(left, right);
    // The left axis starts at 0; a little room above the highest point keeps it off the frame.
    m_chart1->yAxis->setRange(0, top > 0 ? top * 1.05 : 1.0);
    m_chart1->replot();
}

void TForm2::MenuItem17Click(QAction *)
{
    // The action passed in is not used: all four marks are applied each time, so the result does
    // not depend on which one was triggered. The event series are left out and keep their points
    // hidden.
    for (int item = ItemTemp; item < ItemState; ++item) {
        ChartSeries *s = m_data->series(item);
        s->pointerVisible = m_pointers->isChecked();
        s->line = m_line->isChecked();
    }
    m_chart1->xAxis->grid()->setVisible(m_xGridLines->isChecked());
    m_chart1->yAxis->grid()->setVisible(m_yGridLines->isChecked());
    m_chart1->replot();
}

// ---- Slot names ----

void TForm2::FindSlotNames()
{
    // A name that does not read keeps the default: showing the window raises nothing.
    const std::array<QString, 8> names = m_data->slotNames();
    // Slots count from 1 and the arrays from 0, while the list row is ItemCurPDU + s: slot 1 takes
    // names[0] and the row just after the PDU current.
    for (int s = 1; s <= 8; ++s) {
        const QString &name = names[size_t(s - 1)];
        m_views->slotLabels[size_t(s - 1)]->setText(name);
        m_views->alarmSlotLabels[size_t(s - 1)]->setText(name);
        // Changing the text emits itemChanged, so CheckListBox1Click runs for each name; the
        // selection and check marks stay as they are.
        m_checkListBox1->item(ItemCurPDU + s)->setText(name + QStringLiteral("-Current"));
    }
}

QFrame *TForm2::FindParent(QObject *control)
{
    // The control's type is tested first because a QLabel is itself a QFrame: a plain cast would
    // return the label instead of its panel. A listed control whose parent is no QFrame gives null
    // as well.
    if (qobject_cast<QLabel *>(control) || qobject_cast<TuELED *>(control) || qobject_cast<TShape *>(control)
        || qobject_cast<QCalendarWidget *>(control) || qobject_cast<TBGRAVirtualScreen *>(control))
        return qobject_cast<QFrame *>(control->parent());
    return nullptr;
}
