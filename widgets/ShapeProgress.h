#pragma once
// The archive download progress bar.

#include <QProgressBar>

// The archive download bars: a progress bar with a Max and a Value, 0..100 unless set otherwise.
class TplShapeProgress : public QProgressBar
{
    Q_OBJECT

public:
    explicit TplShapeProgress(QWidget *parent = nullptr);
};
