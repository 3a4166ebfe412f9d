// The chart window's floating panels: their controls, drag, close, placement, the View items and the
// refreshers that follow the cursor.
#include "ChartViews.h"

#include "ChartPlot.h"
#include "ControlLookup.h"
#include "Guard.h"
#include "InfoPanels.h"
#include "Led.h"
#include "Palette.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int Border = 2; // the single line and the border width inside it
constexpr int RowStep = 16;
constexpr int LedSize = 16;

// The close image: a small cross on a light box.
QPixmap closePixmap()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.setBrush(QColor(0xf0, 0xf0, 0xf0));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    painter.setPen(QPen(Colours::clMaroon, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    painter.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    return pixmap;
}

// Places a control at client coordinates of its panel (inside the border).
template<typename W>
W *place(W *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    // Child coordinates start at the panel's outer edge, so the border is added here: a left of 8
    // becomes x = 10. Callers pass positions without it.
    widget->setGeometry(Border + left, Border + top, width, height);
    return widget;
}

QLabel *label(TPanel *panel, const char *name, const QString &text, int left, int top, int width = 75,
              int height = 15)
{
    return place(new QLabel(text, panel), name, left, top, width, height);
}

TuELED *led(TPanel *panel, const char *name, int left, int top)
{
    return place(new TuELED(panel), name, left, top, LedSize, LedSize);
}

// The child of a panel that holds watched (watched itself when it is one), or the panel itself.
QObject *panelControlOf(QObject *watched)
{
    QObject *control = watched;
    // Climbs until it meets a panel or a panel's direct child. A press on an inner widget of the
    // calendar therefore counts as one on the calendar. If the climb runs out of parents, watched
    // itself is returned.
    while (control && !qobject_cast<TPanel *>(control) && !qobject_cast<TPanel *>(control->parent()))
        control = control->parent();
    return control ? control : watched;
}

// Routes the mouse of the panels and their controls to the window's drag and close handlers. The close
// images and the inert controls take their own mouse events, so none reaches the panel below them.
class PanelMouse : public QObject
{
public:
    // The filter belongs to the window and is destroyed with it. The lists are used only to
    // compare addresses, so the filter owns none of the controls in them.
    PanelMouse(TForm2 *window, std::vector<QObject *> closeImages, std::vector<QObject *> inert)
        : QObject(window)
        , m_window(window)
        , m_closeImages(std::move(closeImages))
        , m_inert(std::move(inert))
    {
    }

protected:
    // Returning true swallows the event, false lets the control handle it as usual. A control that
    // ignores a press passes it to its panel, where the filter runs again; the screen position is
    // the same, so the drag start comes out the same.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove
            && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
            return false;
        // The cast depends on the type test above: these four event types all arrive as
        // QMouseEvent.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto holds = [watched](const std::vector<QObject *> &list) {
            return std::find(list.begin(), list.end(), watched) != list.end();
        };
        if (holds(m_inert))
            return true;
        // Screen coordinates are used because the panel moves under the cursor during a drag,
        // which would shift positions measured inside it.
        const QPoint screen = mouse->globalPosition().toPoint();
        if (holds(m_closeImages)) {
            // Closing happens when the left button is released. The press is swallowed as well, so
            // it cannot begin a drag of the panel.
            if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
                runGuarded([&] { m_window->Image1Click(watched); });
            return true;
        }
        runGuarded([&] {
            QObject *control = panelControlOf(watched);
            // A release needs no handler, since the move handler checks for itself that the left
            // button is still held.
            if (type == QEvent::MouseButtonPress)
                m_window->Panel3MouseDown(control, mouse->button(), mouse->buttons(), screen);
            else if (type == QEvent::MouseMove)
                m_window->Panel3MouseMove(control, mouse->buttons(), screen);
        });
        return false;
    }

private:
    TForm2 *m_window;
    std::vector<QObject *> m_closeImages;
    std::vector<QObject *> m_inert;
};

// Installs the filter on the object and on its child widgets at every depth. An excluded object is
// skipped with its whole subtree. Only children that exist at the time of the call are covered, so
// a control added later would not drag its panel.
void watchAll(QObject *object, QObject *filter, const std::vector<QObject *> &except)
{
    if (std::find(except.begin(), except.end(), object) != except.end())
        return;
    object->installEventFilter(filter);
    for (QObject *child : object->children())
        if (child->isWidgetType())
            watchAll(child, filter, except);
}

// Routes the mouse of the panels and of all their controls but own, which takes its own clicks, through
// one filter.
void routePanelMouse(TForm2 *window, std::initializer_list<TPanel *> panels,
                     std::vector<QObject *> closeImages, std::vector<QObject *> inert, QObject *own)
{
    auto *mouse = new PanelMouse(window, std::move(closeImages), std::move(inert));
    for (TPanel *panel : panels)
        watchAll(panel, mouse, {own});
}

// A panel with its bold title, the rule under it and the close image at its top right, hidden.
TPanel *makePanel(QWidget *chart, const char *name, const char *title, QSize client, const char *image,
                  bool cross, std::vector<QObject *> &closeImages)
{
    auto *panel = new TPanel(chart);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFixedSize(client + QSize(2 * Border, 2 * Border));
    if (cross)
        panel->setCursor(Qt::CrossCursor);
    QLabel *caption = label(panel, "", QString::fromLatin1(title), 4, 3, client.width() - 22);
    caption->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
    QFont bold = caption->font();
    bold.setBold(true);
    bold.setPixelSize(10);
    caption->setFont(bold);
    auto *rule = place(new QFrame(panel), "", 0, 20, client.width(), 1);
    rule->setObjectName(QString::fromLatin1(name) + QStringLiteral("Rule"));
    rule->setAutoFillBackground(true);
    QPalette black = rule->palette();
    black.setColor(QPalette::Window, Qt::black);
    rule->setPalette(black);
    auto *close = place(new QLabel(panel), image, client.width() - 18, 2, 16, 16);
    close->setPixmap(closePixmap());
    close->setCursor(Qt::ArrowCursor);
    closeImages.push_back(close);
    panel->hide();
    return panel;
}

// Slot States: eight rows from top 26.
void buildSlotStatesPanel(TPanel *panel, std::array<QLabel *, 8> &labels, std::array<TuELED *, 8> &leds)
{
    static const char *const labelNames[8] = {"Label1", "Label2", "Label3", "Label4",
                                              "Label5", "Label6", "Label7", "Label8"};
    static const char *const ledNames[8] = {"uELED101", "uELED102", "uELED103", "uELED104",
                                            "uELED105", "uELED106", "uELED107", "uELED108"};
    for (int k = 0; k < 8; ++k) {
        const int top = 26 + RowStep * k;
        labels[size_t(k)] = label(panel, labelNames[k], QStringLiteral("Slot-%1").arg(k + 1), 8, top);
        leds[size_t(k)] = led(panel, ledNames[k], 88, top);
    }
}

// Alarms: headings, eight slot rows from top 38, the PDU-level rows, the rule and the sensor row.
void buildAlarmsPanel(TPanel *panel, std::array<QLabel *, 8> &slotLabels, std::vector<TuELED *> &leds)
{
    label(panel, "Label21", QStringLiteral("Min."), 82, 22, 28);
    label(panel, "Label22", QStringLiteral("Max."), 108, 22, 28);
    static const char *const labelNames[8] = {"Label101", "Label102", "Label103", "Label104",
                                              "Label105", "Label106", "Label107", "Label108"};
    for (int k = 0; k < 8; ++k)
        slotLabels[size_t(k)] =
                label(panel, labelNames[k],
                      k == 0 ? QStringLiteral("wwwwwwww") : QStringLiteral("Curr-%1").arg(k + 1), 8,
                      38 + RowStep * k);
    const struct
    {
        const char *name;
        const char *caption;
        int top;
    } quantities[] = {{"Label17", "PDU", 165},
                      {"Label20", "Volt.", 182},
                      {"Label18", "Temp.", 198},
                      {"Label19", "Hum.", 214},
                      {"Label31", "T/H Sensor ", 242}};
    for (const auto &q : quantities)
        label(panel, q.name, QString::fromLatin1(q.caption), 8, q.top);
    auto *sensorRule = place(new QFrame(panel), "Panel3SensorRule", 0, 236, 140, 1);
    sensorRule->setFrameStyle(QFrame::HLine | QFrame::Plain);
    for (const AlarmLed &entry : alarmLeds()) {
        const int top = entry.row < 8 ? 38 + RowStep * entry.row : quantities[entry.row - 8].top;
        leds.push_back(led(panel, entry.led, entry.maxColumn ? 112 : 86, top));
    }
}

// Clock / Calendar: the calendar, and the screen the clock is drawn on.
void buildClockPanel(TPanel *panel, QCalendarWidget *&calendar, TBGRAVirtualScreen *&clock)
{
    calendar = place(new QCalendarWidget(panel), "Calendar1", 2, 26, 155, 160);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendar->setNavigationBarVisible(true);
    QFont small = calendar->font();
    small.setPixelSize(9);
    calendar->setFont(small);
    clock = place(new TBGRAVirtualScreen(panel), "vsClock", 166, 26, 155, 160);
    clock->Color = Colours::clMoneyGreen;
}

// Value: one big label.
QLabel *buildValuePanel(TPanel *panel)
{
    QLabel *value = label(panel, "Label13", QStringLiteral("999.9999"), 8, 30, 96, 26);
    QFont big = value->font();
    big.setBold(true);
    big.setPixelSize(21);
    value->setFont(big);
    return value;
}

// Return to the past: the instant, a lamp for each kind of data found there, and "Apply".
void buildReturnPanel(TPanel *panel, QLabel *&date, QLabel *&time, TuELED *&measurements, TuELED *&events,
                      TuELED *&settings, QPushButton *&apply)
{
    label(panel, "Label30Caption", QStringLiteral("Date:"), 8, 26, 40);
    date = label(panel, "Label30", QStringLiteral("9999-99-99"), 48, 26, 80);
    label(panel, "Label29Caption", QStringLiteral("Time:"), 8, 42, 40);
    time = label(panel, "Label29", QStringLiteral("99:99:99"), 48, 42, 80);
    label(panel, "uELED70Caption", QStringLiteral("Measure Data:"), 8, 62, 90);
    measurements = led(panel, "uELED70", 108, 62);
    label(panel, "uELED71Caption", QStringLiteral("Events Data:"), 8, 80, 90);
    events = led(panel, "uELED71", 108, 80);
    label(panel, "uELED72Caption", QStringLiteral("Setting Data:"), 8, 98, 90);
    settings = led(panel, "uELED72", 108, 98);
    label(panel, "Label28", QStringLiteral("Apply to MainForm."), 8, 116, 116);
    apply = place(new QPushButton(QStringLiteral("Apply"), panel), "BitBtn97", 8, 136, 116, 24);
}

// The exports, from the menu bar and from the popup.
const struct
{
    const char *barItem;
    const char *popupItem;
    const char *text;
    void (TForm2::*handler)();
} Exports[] = {{"MenuItem5", "MenuItem3", "Save selected data as ...", &TForm2::MenuItem5Click},
               {"MenuItem14", "MenuItem11", "Save image as ...", &TForm2::MenuItem14Click},
               {"MenuItem9", "MenuItem12", "Copy image to Clipboard", &TForm2::MenuItem9Click}};

// The chart's popup: "Back in Time" (its default), a separator, then the exports in their table's order.
QMenu *buildPopupMenu(QWidget *window, QAction *&backInTime,
                      std::array<QAction *, std::size(Exports)> &exports)
{
    auto *popup = new QMenu(window);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    backInTime = popup->addAction(QStringLiteral("Back in Time"));
    backInTime->setObjectName(QStringLiteral("MenuItem26"));
    backInTime->setProperty("Tag", 3);
    popup->setDefaultAction(backInTime);
    popup->addSeparator();
    for (size_t i = 0; i < exports.size(); ++i) {
        exports[i] = popup->addAction(QString::fromLatin1(Exports[i].text));
        exports[i]->setObjectName(QString::fromLatin1(Exports[i].popupItem));
    }
    return popup;
}

} // namespace

TPanel::TPanel(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    // The panels lie on the chart: a press, drag or double click on them is theirs, and must not reach
    // the chart below as a zoom, a pan or its popup.
    setAttribute(Qt::WA_NoMousePropagation);
    // The panels' controls are laid out in pixels: a font of fixed pixel size keeps them in place.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Colours::clMoneyGreen);
    setPalette(colours);
}

TBGRAVirtualScreen::TBGRAVirtualScreen(QWidget *parent)
    : QWidget(parent)
{
}

// Builds a fresh bitmap at the widget's present size, lets OnRedraw draw on the filled background,
// then schedules a paint. Painting only copies the stored bitmap, so after a change of size,
// colour or content this must be called again for the change to show.
void TBGRAVirtualScreen::RedrawBitmap()
{
    m_bitmap = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_bitmap.fill(Color);
    if (OnRedraw)
        OnRedraw(m_bitmap);
    update();
}

void TBGRAVirtualScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Until the first RedrawBitmap there is no bitmap, and the widget shows as a plain area of its
    // colour.
    if (m_bitmap.isNull())
        painter.fillRect(rect(), Color);
    else
        painter.drawImage(QPoint(0, 0), m_bitmap);
}

// Gives null for a tag without a panel; ShowDataPanel and HideDataPanel rely on that to ignore
// such tags.
TPanel *TForm2::Views::panelOfTag(int tag) const
{
    const auto found = panelsByTag.find(tag);
    return found != panelsByTag.end() ? found->second : nullptr;
}

void TForm2::buildFloatingPanels()
{
    Views &v = *m_views;

    std::vector<QObject *> closeImages;
    const std::array<DataPanelInfo, 4> &table = dataPanels();
    // The View items' panels, in the table's order: Slot States, Alarms, Clock / Calendar, Value.
    TPanel **viewPanels[] = {&v.Panel2, &v.Panel3, &v.Panel5, &v.Panel6};
    for (size_t i = 0; i < table.size(); ++i) {
        const DataPanelInfo &info = table[i];
        *viewPanels[i] = makePanel(m_chart1, info.panel, info.title, info.clientSize, info.closeImage, true,
                                   closeImages);
        v.panelsByTag[info.tag] = *viewPanels[i];
    }
    v.Panel4 = makePanel(m_chart1, ReturnPanelName, ReturnPanelTitle, ReturnPanelClientSize,
                         ReturnPanelCloseImage, false, closeImages);

    buildSlotStatesPanel(v.Panel2, v.slotLabels, v.slotLeds);
    buildAlarmsPanel(v.Panel3, v.alarmSlotLabels, v.alarmLeds);
    buildClockPanel(v.Panel5, v.Calendar1, v.vsClock);
    v.Label13 = buildValuePanel(v.Panel6);
    buildReturnPanel(v.Panel4, v.Label30, v.Label29, v.uELED70, v.uELED71, v.uELED72, v.BitBtn97);
    std::array<QAction *, std::size(Exports)> exportItems {};
    v.PopupMenu1 = buildPopupMenu(this, v.MenuItem26, exportItems);

    // The panels' controls to the window's handlers.
    v.vsClock->OnRedraw = [this](QImage &bitmap) {
        vsClockRedraw(bitmap);
    };
    connect(v.BitBtn97, &QPushButton::clicked, this, guarded(this, &TForm2::BitBtn11Click));
    // The button takes its own clicks; the value label and the close images start no drag.
    routePanelMouse(this, {v.Panel2, v.Panel3, v.Panel4, v.Panel5, v.Panel6}, closeImages, {v.Label13},
                    v.BitBtn97);

    // The View items toggle their panels; the handler sets the check mark itself.
    for (QAction *item : m_viewMenu->actions()) {
        const int tag = item->property("Tag").toInt();
        v.viewItems[tag] = item;
        connect(item, &QAction::triggered, this, guarded([this, item] {
                    item->setChecked(!item->isChecked());
                    MenuItem25Click(item);
                }));
    }
    connect(this, &TForm2::chartMouseMoved, this, guarded(this, &TForm2::refreshVisiblePanels));

    // The popup opens on a double click; its exports are also the menu bar's.
    connect(v.MenuItem26, &QAction::triggered, this, guarded(this, &TForm2::MenuItem26Click));
    for (size_t i = 0; i < exportItems.size(); ++i) {
        const auto handler = Exports[i].handler;
        connect(exportItems[i], &QAction::triggered, this, guarded(this, handler));
        connect(findControl<QAction>(this, QString::fromLatin1(Exports[i].barItem)), &QAction::triggered,
                this, guarded(this, handler));
    }
}

QMenu *TForm2::PopupMenu1() const
{
    return m_views->PopupMenu1;
}

// ---- Drag and close ----

namespace {
// The sender may be the panel itself, when its free area was pressed, or a control on it, whose
// panel is then looked up.
QFrame *panelOf(QObject *sender)
{
    if (auto *panel = qobject_cast<TPanel *>(sender))
        return panel;
    return TForm2::FindParent(sender);
}
} // namespace

// Records where the panel and the cursor were at the start. The test is on the buttons held, not
// the one just pressed, so pressing another button while the left is down restarts the drag from
// the current place.
void TForm2::Panel3MouseDown(QObject *sender, Qt::MouseButton, Qt::MouseButtons shift,
                             const QPoint &screenPos)
{
    if (!(shift & Qt::LeftButton))
        return;
    QFrame *panel = panelOf(sender);
    if (!panel)
        return;
    DragStartBounds = panel->geometry();
    DragStartCursor = screenPos;
}

void TForm2::Panel3MouseMove(QObject *sender, Qt::MouseButtons shift, const QPoint &screenPos)
{
    if (!(shift & Qt::LeftButton))
        return;
    // Each position is worked out from the recorded start, not from the previous move, so rounding
    // or skipped events cannot add up. The window holds one such start, shared by all its panels.
    if (QFrame *panel = panelOf(sender))
        panel->move(dragPosition(DragStartBounds, DragStartCursor, screenPos));
}

void TForm2::Image1Click(QObject *sender)
{
    QFrame *panel = FindParent(sender);
    if (!panel)
        return;
    panel->hide();
    // Unchecks the View item that belongs to the closed panel, so the next click on it shows the
    // panel again. setChecked does not emit triggered, so the menu handler is not run. A panel
    // without a tag matches no item and is simply hidden.
    for (const auto &[tag, item] : m_views->viewItems)
        if (m_views->panelOfTag(tag) == panel)
            item->setChecked(false);
}

// ---- Show, hide, View items ----

void TForm2::ShowDataPanel(const QPoint &P, int Tag)
{
    TPanel *panel = m_views->panelOfTag(Tag);
    if (!panel)
        return;
    // The content is refreshed before the panel is shown, so it does not appear with the readings
    // of an earlier point. These numbers must agree with the tags in dataPanels(); a tag without a
    // case would show its panel unrefreshed.
    switch (Tag) {
    case 1:
        RefreshSlotsPanel(P);
        break;
    case 2:
        RefreshAlarmsPanel(P);
        break;
    case 4:
        RefreshClockPanel(P);
        break;
    case 6:
        RefreshValuePanel(P);
        break;
    }
    // The result is dereferenced unchecked, so every tag that has a panel must also have a
    // position.
    panel->move(*dataPanelPosition(P, Tag));
    panel->show();
    panel->raise();
}

void TForm2::HideDataPanel(int Tag)
{
    if (TPanel *panel = m_views->panelOfTag(Tag))
        panel->hide();
}

// Expects the check mark as it was before the click and changes it together with the panel, so the
// two stay in agreement.
void TForm2::MenuItem25Click(QAction *sender)
{
    const int tag = sender->property("Tag").toInt();
    if (sender->isChecked()) {
        sender->setChecked(false);
        HideDataPanel(tag);
    } else {
        sender->setChecked(true);
        ShowDataPanel(LastMousePos, tag);
    }
}

// Hidden panels cost nothing while the mouse moves; ShowDataPanel brings them up to date when they
// open.
void TForm2::refreshVisiblePanels(const QPoint &position)
{
    const Views &v = *m_views;
    if (v.Panel2->isVisible())
        RefreshSlotsPanel(position);
    if (v.Panel3->isVisible())
        RefreshAlarmsPanel(position);
    if (v.Panel5->isVisible())
        RefreshClockPanel(position);
    if (v.Panel6->isVisible())
        RefreshValuePanel(position);
}

// ---- Refreshers ----

namespace {
// The label of the series' last point at or before t, while t lies in the downloaded period; none
// otherwise (and for an instant the chart cannot name, such as a pixel of an empty extent).
std::optional<QString> labelAt(const ChartSeries &s, TDateTime t, TDateTime periodStop, int length)
{
    if (!std::isfinite(t) || t > periodStop)
        return std::nullopt;
    const int i = TForm2::FindLastDataIndex(s, t);
    if (i < 0)
        return std::nullopt;
    return s.Label(i).left(length);
}
} // namespace

void TForm2::RefreshSlotsPanel(const QPoint &P)
{
    // Only the horizontal position counts. The label is cut to eight characters, and when there is
    // none the empty optional is passed on, so the LEDs are still set and keep no colour from an
    // earlier point.
    const std::array<QColor, 8> colors =
            slotStateColors(labelAt(m_data->SeriesState, instantAt(P.x()), PeriodStop(), 8));
    for (size_t k = 0; k < colors.size(); ++k)
        m_views->slotLeds[k]->setColor(colors[k]);
}

void TForm2::RefreshAlarmsPanel(const QPoint &P)
{
    const std::vector<QColor> colors =
            alarmColors(labelAt(m_data->SeriesAlarm, instantAt(P.x()), PeriodStop(), 32));
    // Colours and LEDs are paired by index, so alarmColors must not return more entries than
    // alarmLeds() has.
    for (size_t i = 0; i < colors.size(); ++i)
        m_views->alarmLeds[i]->setColor(colors[i]);
}

// The position is not used: the text is copied from another label of the window, which must
// already hold the current value when this runs.
void TForm2::RefreshValuePanel(const QPoint &)
{
    m_views->Label13->setText(m_label190->text());
}
