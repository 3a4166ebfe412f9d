// The points of a chart series and the look-ups the window and its panels make on them.
#include "ChartSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>

ChartSeries::ChartSeries(QString name, int divisor, bool labelled)
    : m_name(std::move(name))
    , m_column(std::make_shared<XColumn>())
    , m_ownColumn(true)
    , m_divisor(divisor)
    , m_labelled(labelled)
{
}

ChartSeries::ChartSeries(QString name, std::shared_ptr<XColumn> column, int divisor)
    : m_name(std::move(name))
    , m_column(std::move(column))
    , m_ownColumn(false)
    , m_divisor(divisor)
    , m_labelled(false)
{
}

void ChartSeries::AddXY(TDateTime x, double y, const QString &label)
{
    Q_ASSERT(m_ownColumn);
    noteX(x);
    m_column->push_back(x);
    m_y.push_back(qint32(std::lround(y * m_divisor)));
    if (m_labelled)
        m_labels.push_back(label);
}

void ChartSeries::addSparseRow(quint32 row, qint32 rawY)
{
    if (m_dense) {
        m_dense = false;
        m_rows.resize(m_y.size());
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_rows[i] = quint32(i);
    }
    m_rows.push_back(row);
    m_y.push_back(rawY);
}

void ChartSeries::Clear()
{
    m_y.clear();
    m_y.shrink_to_fit();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_labels.clear();
    m_dense = true;
    m_ordered = true;
    m_lastX = -std::numeric_limits<TDateTime>::infinity();
    if (m_ownColumn)
        m_column->clear();
}

int ChartSeries::lastIndexAtOrBefore(TDateTime x) const
{
    if (!m_ordered) {
        int i = Count() - 1;
        while (i >= 0 && X(i) > x)
            --i;
        return i;
    }
    int low = 0, high = Count(); // the answer + 1 lies in [low, high]
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (X(middle) <= x)
            low = middle + 1;
        else
            high = middle;
    }
    return low - 1;
}

int ChartSeries::firstIndexAtOrAfter(TDateTime x) const
{
    if (!m_ordered) {
        int i = 0;
        while (i < Count() && X(i) < x)
            ++i;
        return i;
    }
    int low = 0, high = Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (X(middle) < x)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

ChartSeries::Statistics ChartSeries::statistics() const
{
    Statistics s;
    s.count = Count();
    if (s.count == 0)
        return s;
    qint32 low = std::numeric_limits<qint32>::max(), high = std::numeric_limits<qint32>::min();
    qint64 sum = 0;
    for (const qint32 y : m_y) {
        low = std::min(low, y);
        high = std::max(high, y);
        sum += y;
    }
    s.min = double(low) / m_divisor;
    s.max = double(high) / m_divisor;
    s.average = double(sum) / m_divisor / s.count;
    return s;
}

bool ChartSeries::bounds(double &minX, double &maxX, double &minY, double &maxY) const
{
    if (m_y.empty())
        return false;
    minX = X(0);
    maxX = X(Count() - 1);
    if (!m_ordered) {
        for (int i = 1; i < Count(); ++i) {
            minX = std::min(minX, X(i));
            maxX = std::max(maxX, X(i));
        }
    }
    const auto [low, high] = std::minmax_element(m_y.begin(), m_y.end());
    minY = double(*low) / m_divisor;
    maxY = double(*high) / m_divisor;
    return true;
}

size_t ChartSeries::memoryBytes() const
{
    size_t bytes = m_y.capacity() * sizeof(qint32) + m_rows.capacity() * sizeof(quint32);
    for (const QString &label : m_labels)
        bytes += sizeof(QString) + size_t(label.capacity()) * sizeof(QChar);
    if (m_ownColumn)
        bytes += m_column->capacity() * sizeof(TDateTime);
    return bytes;
}
