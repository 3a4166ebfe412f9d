#pragma once
// The up-down control: two arrow buttons and a position.

#include <QWidget>

class QToolButton;

// A pair of arrow buttons with a position between Min and Max (no wrap-around). A press moves the
// position by one and then emits clicked(); at a limit the position stays and clicked() still follows.
class TUpDown : public QWidget
{
    Q_OBJECT

public:
    enum class Button { Up, Down };

    explicit TUpDown(QWidget *parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    void setRange(int min, int max);
    void setPosition(int position); // clamped, emits nothing

    // Presses one of the arrows as the operator would.
    void press(Button button);

signals:
    void clicked(TUpDown::Button button);

private:
    QToolButton *m_up;
    QToolButton *m_down;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
};
