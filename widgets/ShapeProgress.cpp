#include "ShapeProgress.h"

TplShapeProgress::TplShapeProgress(QWidget *parent)
    : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
}
