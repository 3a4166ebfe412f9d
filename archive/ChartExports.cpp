// The chart window's exports: the selected series as CSV, the chart as a bitmap file or on the clipboard.
#include "ChartExport.h"
#include "ChartPlot.h"
#include "ChartWindow.h"
#include "Errors.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>

namespace {

// Saves the selected series or the chart image. Both saves follow one path: a dialog yields a file
// name, an empty name ends the action, and the complete content is built in memory before
// saveFileWhole receives it, so an error while building it leaves the disk untouched. The
// clipboard copy takes the same chart image but needs no name.
struct SaveDialogLook
{
    const char *objectName;
    const char *filter;
    const char *suffix;
};
const SaveDialogLook CsvDialog = {"SaveDialog2", "CSV File (*.csv)", "csv"};
const SaveDialogLook BitmapDialog = {"SaveDialog1", "Bitmap File (*.bmp)", "bmp"};

} // namespace

namespace {
QString askFileName(TForm2 *window, const SaveDialogLook &look,
                    const std::function<QString(QFileDialog &)> &answer)
{
    QFileDialog dialog(window, QStringLiteral("Save file as ..."));
    dialog.setObjectName(QString::fromLatin1(look.objectName));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromLatin1(look.filter));
    dialog.setDefaultSuffix(QString::fromLatin1(look.suffix));
    dialog.selectFile(QStringLiteral("chart"));
    // Replacing an existing file is asked about, for the bitmap as for the CSV.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // A callback that is set replaces the modal dialog. It runs after all the options are in
    // place, so it can inspect the dialog exactly as a user would meet it.
    if (answer)
        return answer(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The dialog asked about the name as typed; the ".bmp" added to it may name another file that exists.
bool mayReplace(QWidget *window, const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Save file as ..."),
                         QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(fileName).fileName()),
                         QMessageBox::Yes | QMessageBox::No, window);
    question.setObjectName(QStringLiteral("ReplaceQuestion"));
    // No is the default, so pressing Enter at once keeps the existing file.
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

// The busy cursor while an export is rendered and written, which can take seconds for a long series;
// restored however the export ends.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Encodes into memory, not into the target file, so a failed conversion throws before any file is
// opened.
QByteArray bmpBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        throw EWriteError(QStringLiteral("The chart could not be rendered as a bitmap."));
    return bytes;
}
} // namespace

void TForm2::MenuItem5Click()
{
    const int item = m_checkListBox1->currentRow();
    const ChartSeries *s = FindSeriesAddress(item);
    if (!s)
        throw ZudavError(QStringLiteral("Select a series in the list to save its data."));
    const QString fileName = askFileName(this, CsvDialog, runSaveDialog);
    if (fileName.isEmpty())
        return;
    const BusyCursor busy;
    ExportPoints points;
    points.count = s->Count();
    points.x = [s](int i) {
        return s->X(i);
    };
    points.y = [s](int i) {
        return s->Y(i);
    };
    points.label = [s](int i) {
        return s->Label(i);
    };
    writeExportFile(fileName,
                    chartCsv(item, points, [item](double y) { return SetDataFormat(item, y, true, true); }));
}

void TForm2::MenuItem14Click()
{
    const QString fileName = askFileName(this, BitmapDialog, runSaveDialog);
    if (fileName.isEmpty())
        return;
    const QString target = bitmapFileName(fileName);
    if (target != fileName && !mayReplace(this, target))
        return;
    const BusyCursor busy;
    writeExportFile(target, bmpBytes(m_chart1->toPixmap().toImage()));
}

void TForm2::MenuItem9Click()
{
    const BusyCursor busy;
    QGuiApplication::clipboard()->setImage(m_chart1->toPixmap().toImage());
}
