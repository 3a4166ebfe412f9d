#pragma once
// One series of a chart window: its points (X, Y, label), its colour and how it is drawn.

#include "Formats.h"

#include <QColor>
#include <QString>

#include <limits>
#include <memory>
#include <vector>

// The X values of the rows of one kind of an archive download, in arrival order. The measurement series
// of a download share one column: a row's time is kept once, however many series take a point from it.
using XColumn = std::vector<TDateTime>;
// Gives back the room of a column beyond its rows, once no more come (as ChartSeries::trim).
void trimColumn(XColumn &column);

// Points in the order they were added, which is the order of the archive's rows. X normally never
// decreases, but a device clock set back during the period, or rows sent out of order, make it fall; the
// series notes that as the points come, and only such a series is searched point by point. Y is kept in the
// device's integer unit (raw) with a fixed divisor per series: Y = raw / divisor, so the values the window
// shows and the replay reads back are those of the wire, exactly; the raw values are kept in the
// narrowest integer that holds the field (RawType). Labels are kept only by the series that have them
// (the event series).
class ChartSeries
{
public:
    enum class RawType : quint8 {
        Int32, // a sum of fields (the PDU current) and the constant Y of the event series
        UInt16, // a field of four hexadecimal digits: 0..65535
    };

    struct Statistics
    {
        int count = 0;
        double min = 0; // display units
        double max = 0;
        double average = 0;
    };

    // A series with its own X column.
    explicit ChartSeries(QString name, int divisor = 1, bool labelled = false);
    // A series whose points are rows of a shared column.
    ChartSeries(QString name, std::shared_ptr<XColumn> column, int divisor, RawType rawType = RawType::Int32);

    const QString &name() const { return m_name; }

    int Count() const { return int(narrow() ? m_y16.size() : m_y32.size()); }
    TDateTime X(int index) const { return (*m_column)[rowOf(index)]; }
    double Y(int index) const { return double(rawY(index)) / m_divisor; }
    qint32 rawY(int index) const { return narrow() ? qint32(m_y16[size_t(index)]) : m_y32[size_t(index)]; }
    QString Label(int index) const { return m_labelled ? m_labels[size_t(index)] : QString(); }
    int divisor() const { return m_divisor; }
    bool sharesColumn() const { return !m_ownColumn; }

    // Own-column series: a point at x. Y is rounded to the series' unit (y * divisor).
    void AddXY(TDateTime x, double y, const QString &label = QString());
    // Shared-column series: a point at row `row` of the column (rows only grow) with the raw Y, which a
    // UInt16 series takes only within 0..65535.
    void addRow(quint32 row, qint32 rawY)
    {
        noteX((*m_column)[row]);
        if (narrow()) {
            Q_ASSERT(rawY >= 0 && rawY <= 0xFFFF);
            if (m_dense && row == m_y16.size()) {
                m_y16.push_back(quint16(rawY));
                return;
            }
        } else if (m_dense && row == m_y32.size()) {
            m_y32.push_back(rawY);
            return;
        }
        addSparseRow(row, rawY);
    }
    // Every point gone (an own column is emptied with it; a shared one belongs to its owner).
    void Clear();
    // Room for this many points in all, so that a long download does not move its points as they come.
    void reserve(size_t points);
    // Gives back the room reserved or grown beyond the points held, once no more come.
    void trim();

    // Whether X has never decreased from one point to the next.
    bool ordered() const { return m_ordered; }

    // The index of the last point whose X is at or before x, scanning from the last point back (of equal
    // X, the one added last); -1 when there is none. By bisection while X has never decreased.
    int lastIndexAtOrBefore(TDateTime x) const;
    // The first index whose X is at or after x (Count() when none).
    int firstIndexAtOrAfter(TDateTime x) const;

    Statistics statistics() const;
    // The smallest and largest X and Y; false for an empty series.
    bool bounds(double &minX, double &maxX, double &minY, double &maxY) const;

    // How the series is drawn.
    QColor color; // series and pointer colour
    QColor lineColor = QColor(0, 0, 255); // the line of "Line"; the chart's default series colour
    bool active = true; // drawn and counted in the chart's extent
    bool pointerVisible = true; // points drawn as dots
    bool line = false; // a line from the previous point

    // The raw arrays, for drawing: X of the column, the row of each point (nullptr while every row of the
    // column has a point, point i being row i); visitRawY calls f with the raw Y of the points, as a
    // pointer to the series' integer type (const quint16 * or const qint32 *).
    const TDateTime *columnData() const { return m_column->data(); }
    const quint32 *rowsData() const { return m_dense ? nullptr : m_rows.data(); }
    template<typename F>
    decltype(auto) visitRawY(F &&f) const
    {
        return narrow() ? f(m_y16.data()) : f(m_y32.data());
    }

    // Bytes held by the points (for the memory check of long downloads).
    size_t memoryBytes() const;

private:
    bool narrow() const { return m_rawType == RawType::UInt16; }
    // f on the vector of raw values in use.
    template<typename F>
    decltype(auto) withY(F &&f) const
    {
        return narrow() ? f(m_y16) : f(m_y32);
    }
    template<typename F>
    decltype(auto) withY(F &&f)
    {
        return narrow() ? f(m_y16) : f(m_y32);
    }
    size_t rowOf(int index) const { return m_dense ? size_t(index) : size_t(m_rows[size_t(index)]); }
    void noteX(TDateTime x)
    {
        if (x < m_lastX)
            m_ordered = false;
        m_lastX = x;
    }
    void addSparseRow(quint32 row, qint32 rawY);

    QString m_name;
    std::shared_ptr<XColumn> m_column;
    bool m_ownColumn;
    int m_divisor;
    RawType m_rawType;
    bool m_labelled;
    // While every row of the column has a point (dense), point i is row i and no index is kept; the first
    // row without a point (a temperature out of range) switches the series to a list of its rows.
    bool m_dense = true;
    bool m_ordered = true;
    TDateTime m_lastX = -std::numeric_limits<TDateTime>::infinity();
    std::vector<quint32> m_rows;
    // The raw Y, in the vector of the series' RawType (the other stays empty).
    std::vector<qint32> m_y32;
    std::vector<quint16> m_y16;
    std::vector<QString> m_labels;
};
