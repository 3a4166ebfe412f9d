#pragma once
// The chart window's floating panels, its clock screen and popup: the controls its handlers use.

#include "ChartWindow.h"
#include "Replay.h"

#include <QFrame>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QCalendarWidget;
class QLabel;
class QMenu;
class QPushButton;
class TuELED;

// A floating panel. Its own class tells a panel from the labels on it (which are frames too).
class TPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TPanel(QWidget *parent = nullptr);
};

// A drawing surface with its own bitmap: each redraw fills the bitmap with the control's colour, lets
// OnRedraw draw on it, and repaints.
class TBGRAVirtualScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TBGRAVirtualScreen(QWidget *parent = nullptr);

    QColor Color = Qt::white;
    std::function<void(QImage &bitmap)> OnRedraw;

    void RedrawBitmap();
    const QImage &bitmap() const { return m_bitmap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_bitmap;
};

struct TForm2::Views
{
    TPanel *Panel2 = nullptr; // Slot States
    TPanel *Panel3 = nullptr; // Alarms
    TPanel *Panel4 = nullptr; // Return to the past
    TPanel *Panel5 = nullptr; // Clock / Calendar
    TPanel *Panel6 = nullptr; // Value
    std::array<QLabel *, 8> slotLabels {}; // Label1 .. Label8
    std::array<TuELED *, 8> slotLeds {}; // uELED101 .. uELED108
    std::array<QLabel *, 8> alarmSlotLabels {}; // Label101 .. Label108
    std::vector<TuELED *> alarmLeds; // in the order of alarmLeds()
    QLabel *Label13 = nullptr;
    QCalendarWidget *Calendar1 = nullptr;
    TBGRAVirtualScreen *vsClock = nullptr;
    QLabel *Label30 = nullptr; // date of the instant
    QLabel *Label29 = nullptr; // time of the instant
    TuELED *uELED70 = nullptr; // measurements
    TuELED *uELED71 = nullptr; // events
    TuELED *uELED72 = nullptr; // settings
    QPushButton *BitBtn97 = nullptr; // "Apply"
    QMenu *PopupMenu1 = nullptr;
    QAction *MenuItem26 = nullptr; // "Back in Time"
    std::map<int, QAction *> viewItems; // by Tag
    std::map<int, TPanel *> panelsByTag; // the View items' panels

    // The instant "Back in Time" opened the panel for, and what it found there.
    TDateTime replayInstant = 0;
    ReplayKinds replayKinds;

    // The panel of a Tag of the View menu; nullptr for any other Tag.
    TPanel *panelOfTag(int tag) const;
};
