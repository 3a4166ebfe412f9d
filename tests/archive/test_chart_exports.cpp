// The chart window's exports: the selected series as CSV, byte for byte; the bitmap file; the clipboard.
#include "ChartExport.h"
#include "ChartTestKit.h"
#include "Errors.h"
#include "support/FileSizeLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <system_error>

using namespace ChartTestKit;

namespace {

// An instant in July 2014 as whole days plus a fraction of a day. The success results of both
// encoders are ignored, so callers must pass a valid day and time.
TDateTime at(int day, int hour, int minute, int second)
{
    TDateTime date = 0;
    TDateTime time = 0;
    Formats::TryEncodeDate(2014, 7, day, date);
    Formats::TryEncodeTime(hour, minute, second, 0, time);
    return date + time;
}

// Fixture for the exports: the window's save dialog hook is replaced, so no dialog opens. The
// replacement copies the dialog's settings into the seen fields and hands back `answer` as the
// chosen file name. The hook captures this fixture, which outlives the window because TearDown
// deletes the window first.
class ChartExports : public ChartFixture
{
protected:
    void SetUp() override
    {
        owner.resize(900, 620);
        makeWindow(&owner);
        window->runSaveDialog = [this](QFileDialog &dialog) {
            // Kept only to count the dialogs; the tests never follow these pointers, since
            // whatever they need is copied out in the lines below.
            dialogs.append(&dialog);
            seenTitle = dialog.windowTitle();
            seenSuffix = dialog.defaultSuffix();
            seenFilter = dialog.nameFilters().join(QLatin1Char(';'));
            // Qt states this option in the negative: the dialog confirms overwriting as long as
            // DontConfirmOverwrite is not set.
            asksBeforeReplacing = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            return answer;
        };
    }
    // Two measurement rows: at midnight and a second later.
    void addRows()
    {
        TDataRec first;
        first.Time = at(30, 0, 0, 0);
        first.Temperature = 53; // 5.3 C
        first.Humidity = 455;
        first.Voltage = 230;
        // Currents are in hundredths of an ampere: 50 is exported as 0.50 and the 1234 of the
        // second row as 12.34. Slots left unset are expected as 0.00.
        first.SlotCurrent[1] = 50;
        first.PDUCurrent = 50;
        window->data().addMeasurementRow(first, true, true);
        TDataRec second;
        second.Time = at(30, 0, 0, 1);
        second.Temperature = 5; // 0.5 C
        second.Humidity = 0;
        second.Voltage = 12;
        second.SlotCurrent[1] = 1234;
        second.PDUCurrent = 1234;
        window->data().addMeasurementRow(second, true, true);
    }
    // Selects a check-list item with a click on its text, as the operator does.
    void selectItem(int item)
    {
        auto *list = child<QListWidget>(QStringLiteral("CheckListBox1"));
        const QRect rect = list->visualItemRect(list->item(item));
        // The click lands 4 pixels inside the right edge, away from the check box, so the item
        // becomes current without its check mark being toggled. visualItemRect gives viewport
        // coordinates, so the viewport receives the click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 4, rect.center().y()));
        // An ASSERT leaves only this helper; after a failure the calling test still runs on.
        ASSERT_EQ(list->currentRow(), item);
    }
    // Runs one CSV export through the menu and returns the bytes of the file. Each item gets its
    // own file name, so a test can export several items without one replacing another. If the file
    // cannot be opened the expectation fails and the result is empty.
    QByteArray exported(int item)
    {
        selectItem(item);
        answer = dir.filePath(QStringLiteral("chart%1.csv").arg(item));
        clickMenuBarItem(action("MenuItem5"));
        QFile file(answer);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << answer.toStdString();
        return file.readAll();
    }

    QWidget owner;
    QTemporaryDir dir;
    // The file name the replaced dialog returns; left empty, it plays the cancelled dialog.
    QString answer;
    QList<QFileDialog *> dialogs;
    QString seenTitle, seenSuffix, seenFilter;
    bool asksBeforeReplacing = false;
};

// One expected export: `item` is the row in CheckListBox1 and `bytes` the whole file. `name`
// becomes the suffix of the test's name, so it may hold only letters, digits and underscores and
// must be unique.
struct CsvCase
{
    const char *name;
    int item;
    const char *bytes;
};

class CsvExport : public ChartExports, public ::testing::WithParamInterface<CsvCase>
{
};

// Every case loads all kinds of data before exporting a single item, so data of another series
// that slips into the file breaks the comparison.
TEST_P(CsvExport, ByteForByte)
{
    addRows();
    // This label reads the same from both ends, so it does not show the direction.
    // ShortLabelsReadOnlyTheCharactersTheyHave does: there the first character ends up under
    // Slot8.
    window->data().addStatePoint(at(30, 0, 0, 0), QStringLiteral("10000001"));
    QString slot1Both(32, QLatin1Char('0'));
    // Sets characters 24 and 32, counted from 1. The expected row has a single "max" under Slot1,
    // so two flags set together must not produce two words.
    slot1Both[23] = QLatin1Char('1');
    slot1Both[31] = QLatin1Char('1');
    QString pduLow(32, QLatin1Char('0'));
    // Character 16 counted from 1, expected as "min" under PDU.
    pduLow[15] = QLatin1Char('1');
    QString highs(32, QLatin1Char('0'));
    // Positions count from 1, hence the c - 1 below. Seven flags are set but only five cells are
    // expected to read "max": Slot8, PDU, Voltage, Temperature and Humidity.
    for (int c : {5, 6, 7, 8, 9, 17, 25})
        highs[c - 1] = QLatin1Char('1');
    window->data().addAlarmPoint(at(30, 0, 0, 0), slot1Both);
    window->data().addAlarmPoint(at(30, 12, 5, 9), pduLow);
    window->data().addAlarmPoint(at(31, 23, 59, 59), highs);
    // The content of the setting must not show up in the file: the expected text is an empty
    // header line and the time alone.
    window->data().addSettingPoint(at(30, 6, 0, 0), QByteArray(536, '0'));
    completeAndShow();
    EXPECT_EQ(exported(GetParam().item), QByteArray(GetParam().bytes));
}

// The expected files fix the number formats. Temperature 53 is in tenths and padded to two whole
// digits, 05.3; humidity 0 gives 00.0; voltage 12 is padded to three digits, 012; currents are not
// padded, 0.50. A midnight row shows the date alone and every line ends in CR LF. The last two
// items have an empty header; the TimeBounders rows are the Start and Stop that makeWindow added.
INSTANTIATE_TEST_SUITE_P(
        Items, CsvExport,
        ::testing::Values(
                CsvCase {"Temperature", 0,
                         "Date/Time;Temperature[C]\r\n2014.07.30;05.3\r\n2014.07.30 00:00:01;00.5\r\n"},
                CsvCase {"Humidity", 1,
                         "Date/Time;Humidity[%]\r\n2014.07.30;45.5\r\n2014.07.30 00:00:01;00.0\r\n"},
                CsvCase {"Voltage", 2,
                         "Date/Time;Voltage[V]\r\n2014.07.30;230\r\n2014.07.30 00:00:01;012\r\n"},
                CsvCase {"PduCurrent", 3,
                         "Date/Time;PDU_Current[A]\r\n2014.07.30;0.50\r\n2014.07.30 00:00:01;12.34\r\n"},
                CsvCase {"Slot1", 4,
                         "Date/Time;Slot1_Current[A]\r\n2014.07.30;0.50\r\n2014.07.30 00:00:01;12.34\r\n"},
                CsvCase {"Slot8Empty", 11,
                         "Date/Time;Slot8_Current[A]\r\n2014.07.30;0.00\r\n2014.07.30 00:00:01;0.00\r\n"},
                CsvCase {"States", 12,
                         "Date/Time;Slot1;Slot2;Slot3;Slot4;Slot5;Slot6;Slot7;Slot8;PDU\r\n"
                         "2014.07.30;1;0;0;0;0;0;0;1;\r\n"},
                CsvCase {"Alarms", 13,
                         "Date/"
                         "Time;Slot1;Slot2;Slot3;Slot4;Slot5;Slot6;Slot7;Slot8;PDU;Voltage;Temperature;"
                         "Humidity\r\n"
                         "2014.07.30;max;;;;;;;;;;;\r\n"
                         "2014.07.30 12:05:09;;;;;;;;;min;;;\r\n"
                         "2014.07.31 23:59:59;;;;;;;;max;max;max;max;max\r\n"},
                CsvCase {"Settings", 14, "\r\n2014.07.30 06:00:00\r\n"},
                CsvCase {"TimeBounders", 15, "\r\n2025.03.14 08:00:00\r\n2025.03.14 09:00:00\r\n"}),
        [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChartExports, EveryRowHasTheHeadersFieldCount)
{
    addRows();
    // Labels of one and two characters, far shorter than the full ones, must still fill every
    // column.
    window->data().addStatePoint(at(30, 0, 0, 0), QStringLiteral("1"));
    window->data().addAlarmPoint(at(30, 0, 0, 0), QStringLiteral("11"));
    completeAndShow();
    for (int item = 0; item < 16; ++item) {
        const QList<QByteArray> lines = exported(item).split('\n');
        // Separators are counted, not cells. The header of item 12 has 9, and its rows reach 9
        // only with the trailing semicolon of the empty PDU cell. The headers of items 14 and 15
        // are a bare CR, so their rows may hold none.
        const qsizetype fields = lines.first().count(';');
        for (const QByteArray &line : lines) {
            // Splitting at the line feed leaves an empty piece after the last line end, which is
            // no row.
            if (!line.isEmpty()) {
                EXPECT_EQ(line.count(';'), fields) << item << ": " << line.toStdString();
            }
        }
    }
}

TEST_F(ChartExports, TheDialogAsksForACsvFileAndCancelWritesNothing)
{
    addRows();
    completeAndShow();
    selectItem(2);
    // The empty name stands for a cancelled dialog. The window must still have asked once, with
    // the settings checked below.
    answer.clear();
    clickMenuBarItem(action("MenuItem5"));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(seenTitle, QStringLiteral("Save file as ..."));
    EXPECT_EQ(seenSuffix, QStringLiteral("csv"));
    EXPECT_EQ(seenFilter, QStringLiteral("CSV File (*.csv)"));
    EXPECT_TRUE(asksBeforeReplacing);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ChartExports, WithNoSeriesSelectedNothingIsWrittenAndTheOperatorIsTold)
{
    RecordedErrors errors;
    addRows();
    completeAndShow();
    auto *list = child<QListWidget>(QStringLiteral("CheckListBox1"));
    // An invalid index removes the current item, so the list reports row -1.
    list->setCurrentIndex(QModelIndex());
    ASSERT_EQ(list->currentRow(), -1);
    // A usable name is supplied on purpose: if the file is absent, it is because the window
    // refused before asking, not because the dialog was cancelled.
    answer = dir.filePath(QStringLiteral("none.csv"));
    clickMenuBarItem(action("MenuItem5"));
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(errors.classes, QStringList {QStringLiteral("ZudavError")});
    EXPECT_FALSE(QFile::exists(answer));
}

TEST_F(ChartExports, AFailedSaveLeavesNoHalfFileAndIsReported)
{
    RecordedErrors errors;
    addRows();
    completeAndShow();
    // The target is a directory with a file in it: the complete text cannot take its place.
    QDir(dir.path()).mkdir(QStringLiteral("taken.csv"));
    QFile inside(dir.filePath(QStringLiteral("taken.csv/keep")));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("kept");
    inside.close();
    selectItem(0);
    answer = dir.filePath(QStringLiteral("taken.csv"));
    clickMenuBarItem(action("MenuItem5"));
    ASSERT_EQ(errors.classes.size(), 1);
    // Only the leading letter of the class and the path in the message are checked, which leaves
    // open which step of the save reports the error.
    EXPECT_TRUE(errors.classes.first().startsWith(QStringLiteral("E")));
    EXPECT_TRUE(errors.messages.first().contains(answer)) << errors.messages.first().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList {"taken.csv"});
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("taken.csv/keep"))));
}

// The override cursor's shape, or -1 without one.
int overrideShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}

// Each export shows the busy cursor while it is written, and none leaves it behind, also when it fails.
TEST_F(ChartExports, TheBusyCursorShowsWhileAnExportIsWrittenAndGoesAfterwards)
{
    addRows();
    completeAndShow();
    QList<int> during;
    // Samples the cursor at the moment of writing and then really writes, so the files can be
    // checked afterwards.
    window->writeExportFile = [&](const QString &fileName, const QByteArray &bytes) {
        during << overrideShape();
        saveFileWhole(fileName, bytes);
    };
    selectItem(2);
    answer = dir.filePath(QStringLiteral("volt.csv"));
    clickMenuBarItem(action("MenuItem5"));
    answer = dir.filePath(QStringLiteral("chart.bmp"));
    clickMenuBarItem(action("MenuItem14"));
    // Being declared after `during`, the context is destroyed before it and takes the connection
    // along. The clipboard outlives the test and would otherwise keep a slot that refers to a dead
    // list.
    QObject context;
    // The clipboard copy does not pass through writeExportFile, so the cursor is sampled when the
    // clipboard announces its new data.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &context,
                     [&] { during << overrideShape(); });
    clickMenuBarItem(action("MenuItem9"));
    EXPECT_EQ(during, (QList<int> {Qt::WaitCursor, Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("volt.csv"))));

    RecordedErrors errors;
    // This hook throws before anything is written, so it does not matter that `answer` still names
    // chart.bmp for both exports.
    window->writeExportFile = [&](const QString &fileName, const QByteArray &) {
        during << overrideShape();
        throw EWriteError(
                QStringLiteral("Stream write error: \"%1\". No space left on device").arg(fileName));
    };
    for (const char *item : {"MenuItem5", "MenuItem14"})
        clickMenuBarItem(action(item));
    EXPECT_EQ(errors.classes, (QStringList {"EWriteError", "EWriteError"}));
    // Three samples from the successful exports and two from the failing ones. The clipboard
    // connection is still active, so an unexpected copy would add a sixth.
    EXPECT_EQ(during.size(), 5);
    EXPECT_EQ(during.mid(3), (QList<int> {Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(CsvDateTime, DateAloneWhenMidnightToTheSecond)
{
    // The second case lies 0.4 s after midnight, 0.4 / 86400 of a day. It must still print the
    // date alone, so the midnight check has to work on the time to the second and not on an
    // exactly zero fraction.
    const struct
    {
        TDateTime x;
        const char *text;
    } cases[] = {{at(30, 0, 0, 0), "2014.07.30"},
                 {at(30, 0, 0, 0) + 0.4 / 86400, "2014.07.30"},
                 {at(30, 0, 0, 1), "2014.07.30 00:00:01"},
                 {at(30, 23, 59, 59), "2014.07.30 23:59:59"}};
    for (const auto &c : cases)
        EXPECT_EQ(csvDateTime(c.x), QString::fromLatin1(c.text)) << c.text;
}

TEST(ChartCsv, ShortLabelsReadOnlyTheCharactersTheyHave)
{
    // chartCsv reads its points through callbacks, so a single made-up point is enough and no
    // window is needed.
    ExportPoints points;
    points.count = 1;
    points.x = [](int) {
        return at(30, 0, 0, 0);
    };
    points.y = [](int) {
        return 0.0;
    };
    points.label = [](int) {
        return QStringLiteral("1");
    };
    // The value formatter returns an empty text: the cells expected for items 12 and 13 come from
    // the label, not from y.
    const auto unused = [](double) {
        return QString();
    };
    // The one character of the label lands under Slot8, and the seven slots without a character
    // read 0.
    EXPECT_EQ(chartCsv(12, points, unused),
              QByteArray("Date/Time;Slot1;Slot2;Slot3;Slot4;Slot5;Slot6;Slot7;Slot8;PDU\r\n"
                         "2014.07.30;0;0;0;0;0;0;0;1;\r\n"));
    // Piece 1 is the row after the header, and its CR remains because the split is at the line
    // feed. The lone set character gives no word in any of the 12 alarm cells.
    EXPECT_EQ(chartCsv(13, points, unused).split('\n').at(1), QByteArray("2014.07.30;;;;;;;;;;;;\r"));
}

TEST(SaveFileWhole, ReplacesAnExistingFileOnlyWhenComplete)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("old.csv"));
    saveFileWhole(name, "first\r\n");
    saveFileWhole(name, "second\r\n");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("second\r\n"));
    // The old file's name must be the only one left, so a helper file used for the replacement may
    // not remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"old.csv"});
    // A missing directory is reported as EFCreateError, whereas a write that fails later is an
    // EWriteError.
    EXPECT_THROW(saveFileWhole(dir.filePath(QStringLiteral("missing/dir/x.csv")), "x"), EFCreateError);
}

#ifdef KELTA_HAVE_FILE_SIZE_LIMIT
// Larger than the file's write buffer the write stops short at once; smaller, the buffer is refused when
// it is flushed. Either way the message names the cause and the old file stays whole.
TEST(SaveFileWhole, AWriteTheFileSystemRefusesNamesItsCauseAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("keep.csv"));
    saveFileWhole(name, "old\r\n");
    const QString cause = QString::fromStdString(std::generic_category().message(EFBIG));
    // Both sizes exceed the limit of 4096 bytes set below, so each write must fail.
    for (const qsizetype size : {qsizetype(200000), qsizetype(8000)}) {
        SCOPED_TRACE(size);
        // Declared outside the limit's block so that it can be checked after it. Without an
        // exception it stays empty and the comparison fails.
        QString message;
        {
            // The inner block ends the limit's life before the checks read the old file back.
            const FileSizeLimit limit(4096);
            try {
                saveFileWhole(name, QByteArray(size, 'x'));
            } catch (const EWriteError &error) {
                message = error.Message();
            }
        }
        EXPECT_EQ(message.toStdString(),
                  QStringLiteral("Stream write error: \"%1\". %2").arg(name, cause).toStdString());
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("old\r\n"));
        // Hidden entries are listed too, so a temporary file with a leading dot would be noticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"keep.csv"});
    }
}
#endif

TEST_F(ChartExports, BitmapsAreBmpUnderABmpName)
{
    addRows();
    completeAndShow();
    // The suffix is added, not exchanged: "shot.png" becomes "shot.png.bmp", while a name that
    // already ends in .bmp stays as it is.
    const struct
    {
        const char *chosen;
        const char *written;
    } cases[] = {{"chart.bmp", "chart.bmp"}, {"shot.png", "shot.png.bmp"}, {"plain", "plain.bmp"}};
    for (const auto &c : cases) {
        answer = dir.filePath(QString::fromLatin1(c.chosen));
        clickMenuBarItem(action("MenuItem14"));
        QFile file(dir.filePath(QString::fromLatin1(c.written)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.written;
        const QByteArray bytes = file.readAll();
        // "BM" is the signature at the start of a BMP file, so PNG data under a .bmp name would
        // fail here.
        EXPECT_TRUE(bytes.startsWith("BM")) << c.written;
        const QImage image = QImage::fromData(bytes, "BMP");
        EXPECT_EQ(image.size(), window->Chart1()->size());
    }
    EXPECT_EQ(seenSuffix, QStringLiteral("bmp"));
    EXPECT_EQ(seenFilter, QStringLiteral("Bitmap File (*.bmp)"));
}

// The dialog asked about "shot.png"; the file written is "shot.png.bmp", which is asked about on its own.
TEST_F(ChartExports, AnExistingBitmapUnderTheAddedSuffixIsReplacedOnlyWhenTheOperatorSaysSo)
{
    addRows();
    completeAndShow();
    const QString written = dir.filePath(QStringLiteral("shot.png.bmp"));
    answer = dir.filePath(QStringLiteral("shot.png"));
    for (const QMessageBox::StandardButton reply : {QMessageBox::No, QMessageBox::Yes}) {
        // Each round puts "old" back first, so the result depends on that round's reply alone.
        QFile old(written);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old");
        old.close();
        QStringList asked;
        // The question box keeps the menu click from returning until it is answered. The timer
        // fires inside the box's own event loop and presses the button from there.
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (box && box->isVisible() && box->objectName() == QLatin1String("ReplaceQuestion")) {
                    asked.append(box->text());
                    // The click closes the box, so later ticks no longer find it visible and
                    // `asked` stays at one entry.
                    box->button(reply)->click();
                }
            }
        });
        answerer.start(5);
        clickMenuBarItem(action("MenuItem14"));
        answerer.stop();
        ASSERT_EQ(asked.size(), 1) << reply;
        EXPECT_TRUE(asked.first().startsWith(QStringLiteral("shot.png.bmp already exists."))) << reply;
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        // After No the file must still begin with "old", after Yes with the BMP signature.
        EXPECT_EQ(old.readAll().startsWith("BM"), reply == QMessageBox::Yes) << reply;
    }
}

TEST_F(ChartExports, ClipboardTakesTheChartFromMenuAndPopup)
{
    addRows();
    completeAndShow();
    QGuiApplication::clipboard()->clear();
    clickMenuBarItem(action("MenuItem9"));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), window->Chart1()->size());
    // Cleared again so that the image from the menu copy cannot satisfy the check for the popup;
    // an empty clipboard yields a null image of size 0 x 0.
    QGuiApplication::clipboard()->clear();
    // The double click brings up the popup, and clickPopupItem waits until it is visible. pixelOf
    // relies on the axis range that completeAndShow has set.
    QTest::mouseDClick(window->Chart1(), Qt::LeftButton, {}, pixelOf(Start + Minute));
    clickPopupItem(window->PopupMenu1(), action("MenuItem12"));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), window->Chart1()->size());
}

} // namespace
