#pragma once
// The chart window's exports: the CSV text of one series, the file it is saved to, the bitmap's name.

#include "Formats.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The points of one series as the export reads them, in the order they were added.
struct ExportPoints
{
    int count = 0;
    std::function<TDateTime(int)> x;
    std::function<double(int)> y;
    std::function<QString(int)> label;
};

// The CSV text of check-list item `item` (0..15): its header line, then one line per point, fields
// separated by ";", every line ending in CR LF. valueText formats Y for items 0..11 (the statistics'
// pattern without the unit). Every line has as many fields as the header.
QByteArray chartCsv(int item, const ExportPoints &points, const std::function<QString(double)> &valueText);

// The Date/Time field: "yyyy.mm.dd hh:nn:ss", the date alone when the time is 00:00:00 to the second.
QString csvDateTime(TDateTime x);

// Writes bytes to fileName through a temporary file renamed over it once complete, so a failure leaves
// an existing file whole. Throws EFCreateError naming the file when it cannot be created, EWriteError when
// writing or the rename fails.
void saveFileWhole(const QString &fileName, const QByteArray &bytes);

// The name a bitmap is saved under: its bytes are BMP, so a name without ".bmp" gets it.
QString bitmapFileName(const QString &chosen);
