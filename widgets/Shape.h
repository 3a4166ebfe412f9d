#pragma once
// The rounded rectangle behind a slot row.

#include <QColor>
#include <QWidget>

// A rounded rectangle with a brush colour: the band behind a slot row. Mouse presses are passed on
// as a signal with the press position in the shape's parent, as the row selection reads Top.
class TShape : public QWidget
{
    Q_OBJECT

public:
    explicit TShape(QWidget *parent = nullptr);

    QColor BrushColor() const { return m_brush; }
    void setBrushColor(const QColor &color);

signals:
    void mousePressed(QWidget *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor m_brush = Qt::white;
};
