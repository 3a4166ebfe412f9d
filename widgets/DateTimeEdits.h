#pragma once
// The date and time editors of the main window.

#include "Formats.h"

#include <QDateEdit>
#include <QTimeEdit>

// Date and time editors in the process formats; each takes a whole date-time value and keeps only its
// date or its time part.
class TLSDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit TLSDateEdit(QWidget *parent = nullptr);

    TDateTime Date() const;
    void setDateTimeValue(TDateTime value);

signals:
    void edited(); // the operator changed the date; setDateTimeValue does not count

private:
    bool m_filling = false;
};

class TLSTimeEdit : public QTimeEdit
{
    Q_OBJECT

public:
    explicit TLSTimeEdit(QWidget *parent = nullptr);

    TDateTime Time() const; // the fraction of a day
    void setDateTimeValue(TDateTime value);

signals:
    void edited(); // the operator changed the time; setDateTimeValue does not count

private:
    bool m_filling = false;
};
