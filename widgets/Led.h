#pragma once
// The round lamp of the windows.

#include <QColor>
#include <QWidget>

// A round lamp: a colour and a bright state. Click and double click are signals, like the device LEDs
// of the main window that act as buttons.
class TuELED : public QWidget
{
    Q_OBJECT

public:
    explicit TuELED(QWidget *parent = nullptr);

    QColor Color() const { return m_color; }
    void setColor(const QColor &color);
    bool Active() const { return m_active; }
    void setActive(bool active);

    QSize sizeHint() const override { return {16, 16}; }

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QColor m_color = Qt::white;
    bool m_active = true;
};
