// The archive download progress bar: its range and its percentage text.
#include "ShapeProgress.h"

TplShapeProgress::TplShapeProgress(QWidget *parent)
    : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
}
