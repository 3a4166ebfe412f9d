// The CSV export of a series, the whole-file save and the bitmap file name.
#include "ChartExport.h"

#include "Errors.h"

#include <QSaveFile>

#include <cerrno>
#include <system_error>

namespace {

// Check-list items of the export table.
constexpr int LastValueItem = 11;
constexpr int StateItem = 12;
constexpr int AlarmItem = 13;

const char *const ValueHeaders[] = {
        "Date/Time;Temperature[C]",
        "Date/Time;Humidity[%]",
        "Date/Time;Voltage[V]",
        "Date/Time;PDU_Current[A]",
};
const char StateHeader[] = "Date/Time;Slot1;Slot2;Slot3;Slot4;Slot5;Slot6;Slot7;Slot8;PDU";
const char AlarmHeader[] =
        "Date/Time;Slot1;Slot2;Slot3;Slot4;Slot5;Slot6;Slot7;Slot8;PDU;Voltage;Temperature;Humidity";

// Column titles for the fields that appendFields writes, so the two must change together. Items
// after the alarm item have no titles and get an empty line.
QByteArray header(int item)
{
    if (item >= 0 && item < 4)
        return ValueHeaders[item];
    // Item 4 is Slot1 and item 11 is Slot8.
    if (item > 3 && item <= LastValueItem)
        return "Date/Time;Slot" + QByteArray::number(item - 3) + "_Current[A]";
    if (item == StateItem)
        return StateHeader;
    if (item == AlarmItem)
        return AlarmHeader;
    return {};
}

// Characters count from 1, as in the label's layout. A label too short to hold the character reads
// as not set.
bool isSet(const QString &label, int character)
{
    return character - 1 < label.size() && label.at(character - 1) == QLatin1Char('1');
}

// The alarm field of one quantity: "max" wins over "min".
QByteArray alarmField(const QString &label, int maxCharacter, int minCharacter)
{
    if (isSet(label, maxCharacter))
        return "max";
    if (isSet(label, minCharacter))
        return "min";
    return {};
}

// Each field brings its own leading semicolon, since the line already holds the date. An item
// without a branch here adds nothing.
void appendFields(QByteArray &line, int item, int index, const ExportPoints &points,
                  const std::function<QString(double)> &valueText)
{
    if (item >= 0 && item <= LastValueItem) {
        line += ';' + valueText(points.y(index)).toLatin1();
        return;
    }
    if (item == StateItem) {
        const QString label = points.label(index);
        // The leftmost digit is the highest bit, so slot 1 is read from character 8 and slot 8
        // from character 1.
        for (int k = 1; k <= 8; ++k)
            line += isSet(label, 9 - k) ? ";1" : ";0";
        // The state rows hold no PDU value; the empty field keeps the header's column count.
        line += ';';
        return;
    }
    if (item == AlarmItem) {
        const QString label = points.label(index);
        // Slot 1 takes its max from character 24 and its min from 32, slot 8 from 17 and 25. The
        // next loop likewise steps back from 8 and 16 to 5 and 13.
        for (int k = 1; k <= 8; ++k)
            line += ';' + alarmField(label, 25 - k, 33 - k);
        // PDU, Voltage, Temperature, Humidity: bits 0..3 of HighAlarms and LowAlarms.
        for (int j = 0; j < 4; ++j)
            line += ';' + alarmField(label, 8 - j, 16 - j);
    }
}

// What the system said of a failed file call. A write the file system cuts short (a full disk) leaves
// the file without an error of its own, "Unknown error": errno, set by the call itself, names the cause.
QString failureReason(const QFileDevice &file, int error)
{
    if (error != 0)
        return QString::fromStdString(std::generic_category().message(error));
    return file.errorString();
}

} // namespace

QString csvDateTime(TDateTime x)
{
    const QDateTime value = Formats::toQDateTime(x);
    QString text = value.date().toString(QStringLiteral("yyyy.MM.dd"));
    // The time is left out in the first second of a day; milliseconds are cut off, so 00:00:00.500
    // also gives the bare date.
    if (value.time().msecsSinceStartOfDay() / 1000 != 0)
        text += QLatin1Char(' ') + value.time().toString(QStringLiteral("HH:mm:ss"));
    return text;
}

QByteArray chartCsv(int item, const ExportPoints &points, const std::function<QString(double)> &valueText)
{
    QByteArray text = header(item) + "\r\n";
    // 32 bytes a row is an estimate that saves repeated regrowth; longer rows still fit. The count
    // is widened first so that the product cannot overflow an int.
    text.reserve(text.size() + qsizetype(points.count) * 32);
    QByteArray line;
    for (int i = 0; i < points.count; ++i) {
        line = csvDateTime(points.x(i)).toLatin1();
        appendFields(line, item, i, points, valueText);
        text += line;
        text += "\r\n";
    }
    return text;
}

void saveFileWhole(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(
                QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    // Flushed here, not by commit(): a buffer the file system refuses on the way out would otherwise be
    // committed cut short.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = failureReason(file, errno);
        file.cancelWriting();
        throw EWriteError(QStringLiteral("Stream write error: \"%1\". %2").arg(fileName, reason));
    }
    errno = 0;
    if (!file.commit()) {
        const QString reason = failureReason(file, errno);
        throw EWriteError(QStringLiteral("Stream write error: \"%1\". %2").arg(fileName, reason));
    }
}

QString bitmapFileName(const QString &chosen)
{
    // "a.BMP" stays as it is, while "a.txt" becomes "a.txt.bmp": another extension is kept and not
    // replaced.
    if (chosen.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QLatin1String(".bmp");
}
