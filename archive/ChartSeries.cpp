// The points of a chart series and the look-ups the window and its panels make on them.
#include "ChartSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Room beyond the elements held is given back once it is more than this part of them: a reservation that
// missed by a row or two is not worth copying the whole vector for.
constexpr size_t SlackDivisor = 32;

template<typename T>
void pushRaw(std::vector<T> &values, qint64 raw)
{
    values.push_back(T(raw));
}

template<typename T>
void shrinkIfLoose(std::vector<T> &values)
{
    if (values.capacity() - values.size() > values.size() / SlackDivisor)
        values.shrink_to_fit();
}

} // namespace

void trimColumn(XColumn &column)
{
    shrinkIfLoose(column);
}

ChartSeries::ChartSeries(QString name, int divisor, bool labelled)
    : m_name(std::move(name))
    , m_column(std::make_shared<XColumn>())
    , m_ownColumn(true)
    , m_divisor(divisor)
    , m_rawType(RawType::Int32)
    , m_labelled(labelled)
{
}

ChartSeries::ChartSeries(QString name, std::shared_ptr<XColumn> column, int divisor, RawType rawType)
    : m_name(std::move(name))
    , m_column(std::move(column))
    , m_ownColumn(false)
    , m_divisor(divisor)
    , m_rawType(rawType)
    , m_labelled(false)
{
}

void ChartSeries::AddXY(TDateTime x, double y, const QString &label)
{
    Q_ASSERT(m_ownColumn);
    noteX(x);
    m_column->push_back(x);
    const auto raw = std::lround(y * m_divisor);
    withY([raw](auto &values) { pushRaw(values, raw); });
    if (m_labelled)
        m_labels.push_back(label);
}

void ChartSeries::addSparseRow(quint32 row, qint32 rawY)
{
    if (m_dense) {
        m_dense = false;
        m_rows.reserve(withY([](const auto &values) { return values.capacity(); }));
        m_rows.resize(size_t(Count()));
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_rows[i] = quint32(i);
    }
    m_rows.push_back(row);
    withY([rawY](auto &values) { pushRaw(values, rawY); });
}

void ChartSeries::Clear()
{
    withY([](auto &values) {
        values.clear();
        values.shrink_to_fit();
    });
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_labels.clear();
    m_dense = true;
    m_ordered = true;
    m_lastX = -std::numeric_limits<TDateTime>::infinity();
    if (m_ownColumn)
        m_column->clear();
}

void ChartSeries::reserve(size_t points)
{
    withY([points](auto &values) { values.reserve(points); });
    if (!m_dense)
        m_rows.reserve(points);
    if (m_labelled)
        m_labels.reserve(points);
    if (m_ownColumn)
        m_column->reserve(points);
}

void ChartSeries::trim()
{
    withY([](auto &values) { shrinkIfLoose(values); });
    shrinkIfLoose(m_rows);
    shrinkIfLoose(m_labels);
    if (m_ownColumn)
        shrinkIfLoose(*m_column);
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
    withY([&](const auto &values) {
        for (const qint32 y : values) {
            low = std::min(low, y);
            high = std::max(high, y);
            sum += y;
        }
    });
    s.min = double(low) / m_divisor;
    s.max = double(high) / m_divisor;
    s.average = double(sum) / m_divisor / s.count;
    return s;
}

bool ChartSeries::bounds(double &minX, double &maxX, double &minY, double &maxY) const
{
    if (Count() == 0)
        return false;
    minX = X(0);
    maxX = X(Count() - 1);
    if (!m_ordered) {
        for (int i = 1; i < Count(); ++i) {
            minX = std::min(minX, X(i));
            maxX = std::max(maxX, X(i));
        }
    }
    withY([&](const auto &values) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        minY = double(*low) / m_divisor;
        maxY = double(*high) / m_divisor;
    });
    return true;
}

size_t ChartSeries::memoryBytes() const
{
    size_t bytes = withY([](const auto &values) { return values.capacity() * sizeof(values[0]); })
            + m_rows.capacity() * sizeof(quint32) + m_labels.capacity() * sizeof(QString);
    for (const QString &label : m_labels)
        bytes += size_t(label.capacity()) * sizeof(QChar);
    if (m_ownColumn)
        bytes += m_column->capacity() * sizeof(TDateTime);
    return bytes;
}
