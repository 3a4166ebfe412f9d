// The application-wide error handler: the eight classes it knows by exact name, their actions and monitor
// lines, and everything else shown in the message box only.
#include "ErrorHandler.h"
#include "Guard.h"
#include "TForm1.h"
#include "UpDown.h"
#include "WindowTestKit.h"
#include "support/WindowProbe.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace WindowTestKit;
using namespace WindowProbe;

namespace {

// Classes that derive from known ones under names of their own.
KELTA_DECLARE_ERROR(ESocketErrorOfOurs, EIdSocketError)
KELTA_DECLARE_ERROR(EClosedOfOurs, EIdConnClosedGracefully)

enum class Action { ClearsQueue, StopsQueue, Nothing };

// One row of the table of known classes: how to throw the error, and what the handler must do to
// the queue when it arrives.
struct Known
{
    // Also becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char *className;
    std::function<void(const QString &)> raise;
    Action action;
};

// GoogleTest finds this through the argument's namespace and uses it to print the parameter;
// without it, failures would show the struct's raw bytes.
void PrintTo(const Known &known, std::ostream *os)
{
    *os << known.className;
}

// Throws exactly E, not a base class, which matters because the handler goes by the exact class
// name. E must be constructible from a QString.
template<typename E>
std::function<void(const QString &)> raiser()
{
    return [](const QString &message) {
        throw E(message);
    };
}

// Three outcomes are covered: EIdSocketError clears the queue, ZudavError, EFCreateError and
// EReadError leave it alone, and the other classes stop it with its entries kept.
const Known knownErrors[] = {
        {"EIdSocketError", raiser<EIdSocketError>(), Action::ClearsQueue},
        {"ZudavError", raiser<ZudavError>(), Action::Nothing},
        {"EIdConnClosedGracefully", raiser<EIdConnClosedGracefully>(), Action::StopsQueue},
        {"EIdNotASocket", raiser<EIdNotASocket>(), Action::StopsQueue},
        {"EIdConnectException", raiser<EIdConnectException>(), Action::StopsQueue},
        {"EIdClosedSocket", raiser<EIdClosedSocket>(), Action::StopsQueue},
        {"EIdReadTimeout", raiser<EIdReadTimeout>(), Action::StopsQueue},
        {"EIdTelnetProtocolError", raiser<EIdTelnetProtocolError>(), Action::StopsQueue},
        {"EFCreateError", raiser<EFCreateError>(), Action::Nothing},
        {"EReadError", raiser<EReadError>(), Action::Nothing},
};

// Brings the window to a state in which the three actions can be told apart: three waiting
// entries, a queue marked as running, and a polling period that is not "off".
class ErrorHandler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TForm1>(fastTiming());
        // Keeps the entries from being sent, so their number changes only if the handler changes
        // it. QueueRunning stays true, as the Nothing case below confirms.
        window->link().stopScheduler();
        for (int i = 0; i < 3; ++i)
            window->link().PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
        auto *updown = window->findChild<TUpDown *>(QStringLiteral("UpDown5"));
        // Position 4 stands for "30sec" in Edit4. A period other than "off" is needed to see the
        // clearing action switch it off.
        updown->setPosition(4);
        window->UpDown5Click();
        // Must come last, so that the line counts in the tests include only what the handler
        // writes.
        memo()->clear();
    }

    QPlainTextEdit *memo() const { return monitor(*window); }
    QStringList lines() const { return monitorLines(*window); }
    QString period() { return window->findChild<QLineEdit *>(QStringLiteral("Edit4"))->text(); }

    // Raises the error from an event handler, as the program's code does, and lets the application
    // object hand it to the window's handler.
    void raiseInEventLoop(const std::function<void()> &raise)
    {
        bool ran = false;
        // The zero timer makes the event loop call raise(), so the exception leaves through the
        // application object and not through the test's own stack. Capturing by reference works
        // because this function waits below until the call has run.
        QTimer::singleShot(0, window.get(), [&] {
            ran = true;
            raise();
        });
        // A fatal failure here leaves only this helper; the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !watcher.seen().isEmpty(); }, 3000));
    }

    std::unique_ptr<TForm1> window;
    MessageBoxWatcher watcher;
};

// Joins the prepared window with a table row, so a test reaches both the fixture's members and
// GetParam().
class KnownErrorClass : public ErrorHandler, public ::testing::WithParamInterface<Known>
{
};

TEST_P(KnownErrorClass, RunsItsActionLogsTheTimedMessageAndShowsIt)
{
    const Known &known = GetParam();
    // Two lines, to show that the monitor stamps only the first while the message box gets the
    // text whole.
    const QString message = QStringLiteral("Socket Error # 10061\nConnection refused.");
    // The queue as the monitor line is written: the action comes first.
    int queueWhenLogged = -1;
    // Records the queue length whenever the monitor's text changes. If the line were written
    // before the queue was cleared, this would hold 3 instead of 0; -1 means that nothing was
    // written.
    QObject::connect(memo(), &QPlainTextEdit::textChanged,
                     [&] { queueWhenLogged = window->link().CommandInQueue(); });

    raiseInEventLoop([&] { known.raise(message); });

    const QStringList monitor = lines();
    ASSERT_EQ(monitor.size(), 2) << monitor.join(QLatin1Char('|')).toStdString(); // the message has two lines
    const QRegularExpression timed(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:Socket Error # 10061$"));
    EXPECT_TRUE(timed.match(monitor.at(0)).hasMatch()) << monitor.at(0).toStdString();
    EXPECT_EQ(monitor.at(1), QStringLiteral("Connection refused."));

    switch (known.action) {
    // Clearing empties the queue and turns the period off but does not stop the queue: entries
    // added later can still run.
    case Action::ClearsQueue:
        EXPECT_EQ(window->link().CommandInQueue(), 0);
        EXPECT_EQ(queueWhenLogged, 0);
        EXPECT_EQ(period(), QStringLiteral("off"));
        EXPECT_TRUE(window->link().QueueRunning);
        break;
    // The reverse of clearing: the entries and the period survive, and only the running flag
    // drops.
    case Action::StopsQueue:
        EXPECT_EQ(window->link().CommandInQueue(), 3);
        EXPECT_FALSE(window->link().QueueRunning);
        EXPECT_EQ(period(), QStringLiteral("30sec"));
        break;
    case Action::Nothing:
        EXPECT_EQ(window->link().CommandInQueue(), 3);
        EXPECT_TRUE(window->link().QueueRunning);
        EXPECT_EQ(period(), QStringLiteral("30sec"));
        break;
    }
    ASSERT_EQ(watcher.seen().size(), 1);
    EXPECT_EQ(watcher.seen().first().text, message);
    EXPECT_EQ(watcher.seen().first().kind, 1);
}

// Each row becomes a test of its own, named after its class, so a failure points straight at the
// row.
INSTANTIATE_TEST_SUITE_P(KnownClasses, KnownErrorClass, ::testing::ValuesIn(knownErrors),
                         [](const ::testing::TestParamInfo<Known> &info) {
                             return std::string(info.param.className);
                         });

// An error without an entry among the known classes. Each raise() carries its own text, and
// message is what the box has to show for it.
struct Unknown
{
    const char *label;
    std::function<void()> raise;
    const char *message;
};

void PrintTo(const Unknown &unknown, std::ostream *os)
{
    *os << unknown.label;
}

class UnknownErrorClass : public ErrorHandler, public ::testing::WithParamInterface<Unknown>
{
};

TEST_P(UnknownErrorClass, ShowsTheMessageOnlyAndChangesNothing)
{
    raiseInEventLoop(GetParam().raise);
    EXPECT_TRUE(lines().isEmpty()) << lines().join(QLatin1Char('|')).toStdString();
    // This is where exact names matter: ESocketErrorOfOurs derives from EIdSocketError, yet the
    // queue keeps its three entries. Matching by base class would have emptied it.
    EXPECT_EQ(window->link().CommandInQueue(), 3);
    EXPECT_TRUE(window->link().QueueRunning);
    EXPECT_EQ(period(), QStringLiteral("30sec"));
    ASSERT_EQ(watcher.seen().size(), 1);
    EXPECT_EQ(watcher.seen().first().text, QString::fromLatin1(GetParam().message));
    EXPECT_EQ(watcher.seen().first().kind, 1);
}

// The last row is not one of the program's own errors; its what() text must reach the box all the
// same.
INSTANTIATE_TEST_SUITE_P(
        Others, UnknownErrorClass,
        ::testing::Values(
                Unknown {"Conversion",
                         [] { throw EConvertError(ErrorText::invalidInteger(QStringLiteral("abc"))); },
                         "\"abc\" is an invalid integer"},
                Unknown {"FileOpen", [] { throw EFOpenError(QStringLiteral("Cannot open file")); },
                         "Cannot open file"},
                Unknown {"DerivedSocketError", [] { throw ESocketErrorOfOurs(QStringLiteral("derived")); },
                         "derived"},
                Unknown {"DerivedClosed", [] { throw EClosedOfOurs(QStringLiteral("closed")); }, "closed"},
                Unknown {"StandardException", [] { throw std::runtime_error("out of range"); },
                         "out of range"}),
        [](const ::testing::TestParamInfo<Unknown> &info) { return std::string(info.param.label); });

// ---- The guard between Qt and the handlers ----

struct Raiser
{
    // Lets the test below cover the form of guarded() that takes an object and a member function.
    void raise() { throw ZudavError(QStringLiteral("from a member")); }
};

// A handler that throws inside a signal emission: the guard hands the exception to the installed handler
// and the emission goes on to the next receiver; nothing unwinds out of the emit.
TEST(HandlerGuard, ExceptionStopsAtTheGuardOfItsConnection)
{
    QStringList reported;
    // The handler holds a reference to the local list, which is why it is uninstalled at the end
    // of the test.
    setApplicationExceptionHandler([&](const KeltaError &error) {
        reported.append(error.ClassName() + QLatin1Char(':') + error.Message());
    });
    QObject sender;
    Raiser raiser;
    bool laterReceiverRan = false;
    // Receivers run in the order they were connected, and that fixes the order of the reports
    // expected below. The new object name "abc" arrives as the argument and ends up in the error
    // text.
    QObject::connect(&sender, &QObject::objectNameChanged, &sender, guarded([](const QString &name) {
        throw EConvertError(ErrorText::invalidInteger(name));
    }));
    QObject::connect(&sender, &QObject::objectNameChanged, &sender, guarded(&raiser, &Raiser::raise));
    // A standard exception reaches the handler wrapped as a KeltaError whose class name is
    // "Exception".
    QObject::connect(&sender, &QObject::objectNameChanged, &sender,
                     guarded([] { throw std::runtime_error("plain"); }));
    // Connected last and without a guard: it runs only if none of the three throwing receivers
    // broke off the emission.
    QObject::connect(&sender, &QObject::objectNameChanged, &sender, [&] { laterReceiverRan = true; });

    // The receivers are called directly inside setObjectName(), so an exception that got past a
    // guard would surface here.
    EXPECT_NO_THROW(sender.setObjectName(QStringLiteral("abc")));
    EXPECT_EQ(reported,
              QStringList({QStringLiteral("EConvertError:\"abc\" is an invalid integer"),
                           QStringLiteral("ZudavError:from a member"), QStringLiteral("Exception:plain")}));
    EXPECT_TRUE(laterReceiverRan);
    setApplicationExceptionHandler({});
}

// Collects the warnings about exceptions while it lives; the application object gives one when an
// exception reaches its last-resort catch.
class WarningRecorder
{
public:
    // Installing a handler returns the one it replaces; the destructor puts that one back, so
    // recorders must end in the reverse order of their creation.
    WarningRecorder() { previous = qInstallMessageHandler(&WarningRecorder::record); }
    ~WarningRecorder() { qInstallMessageHandler(previous); }
    // Static because Qt takes a plain function without an object. The list outlives each recorder,
    // so every test clears it before use.
    static inline QStringList warnings;

private:
    static void record(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // Other messages are dropped, not passed on to the previous handler, while a recorder
        // lives.
        if (type == QtWarningMsg && message.contains(QLatin1String("exception")))
            warnings.append(message);
    }
    QtMessageHandler previous = nullptr;
};

// From the event loop: a timer's guarded handler reports its exception itself, so the application
// object's last-resort catch never sees it; an unguarded one reaches that catch, which says so.
TEST(HandlerGuard, TimerHandlerReportsWithoutTheLastResort)
{
    for (const bool guard : {true, false}) {
        QStringList reported;
        setApplicationExceptionHandler([&](const KeltaError &error) { reported.append(error.Message()); });
        WarningRecorder recorder;
        WarningRecorder::warnings.clear();
        QTimer timer;
        timer.setSingleShot(true);
        // The same lambda serves both rounds, so the guard is the only difference between them.
        const auto raise = [] {
            throw ZudavError(QStringLiteral("tick"));
        };
        if (guard)
            QObject::connect(&timer, &QTimer::timeout, &timer, guarded(raise));
        else
            QObject::connect(&timer, &QTimer::timeout, &timer, raise);
        timer.start(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !reported.isEmpty(); }, 3000));
        // Both routes end at the installed handler with exactly one report; they differ only in
        // the warning checked next.
        EXPECT_EQ(reported, QStringList {QStringLiteral("tick")});
        EXPECT_EQ(WarningRecorder::warnings.size(), guard ? 0 : 1) << guard;
        // Uninstalled in each round, because the list it refers to ends with the loop body.
        setApplicationExceptionHandler({});
    }
}

// A step editor, named by its label, and the selector setting to apply before its button is
// clicked. comboIndex is read only when combo is set.
struct ThrowingStep
{
    const char *editor;
    const char *combo; // the parameter editors' selector, or nullptr
    int comboIndex;
};

void PrintTo(const ThrowingStep &step, std::ostream *os)
{
    *os << step.editor;
}

class GuardedClick : public ::testing::TestWithParam<ThrowingStep>
{
};

// A real click on a step button whose editor label does not convert: the operator is told once, with the
// exclamation icon, and the exception never reaches the event loop.
TEST_P(GuardedClick, ErrorOfAStepIsReportedWithoutReachingTheEventLoop)
{
    const ThrowingStep &step = GetParam();
    TForm1 window(fastTiming());
    window.FillForm();
    // Comes before the label is changed, so that choosing another parameter cannot overwrite the
    // "x".
    if (step.combo)
        findControl<QComboBox>(&window, QString::fromLatin1(step.combo))->setCurrentIndex(step.comboIndex);
    auto *editor = findControl<QLabel>(&window, QString::fromLatin1(step.editor));
    editor->setText(QStringLiteral("x"));
    const std::vector<QPushButton *> buttons = stepButtonsBeside(editor);
    // Guards the index below: the buttons are expected as a group of four, with ">" as the third.
    ASSERT_EQ(buttons.size(), 4u);
    MessageBoxWatcher watcher;
    WarningRecorder recorder;
    WarningRecorder::warnings.clear();

    QTest::mouseClick(buttons[2], Qt::LeftButton); // ">"
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.seen().isEmpty(); }, 3000));

    EXPECT_EQ(watcher.seen().size(), 1);
    EXPECT_EQ(watcher.seen().first().kind, 1);
    // Only the ending is compared, so the check does not depend on how the rejected text is
    // quoted.
    EXPECT_TRUE(watcher.seen().first().text.endsWith(QStringLiteral(" is an invalid integer")))
            << watcher.seen().first().text.toStdString();
    // The failed step must leave the label as it was and not write a half-computed value.
    EXPECT_EQ(editor->text(), QStringLiteral("x"));
    // No warning means that the guard caught the exception before the application object's
    // last-resort catch.
    EXPECT_TRUE(WarningRecorder::warnings.isEmpty()) << WarningRecorder::warnings.join(u'|').toStdString();
}

// The first five editors need no selector, so their 0 is unused. Label237 is tried with entry 1 of
// ComboBox5 and Label241 with entry 4 of ComboBox6, counted from 0.
INSTANTIATE_TEST_SUITE_P(
        StepEditors, GuardedClick,
        ::testing::Values(ThrowingStep {"Label107", nullptr, 0}, ThrowingStep {"Label99", nullptr, 0},
                          ThrowingStep {"Label150", nullptr, 0}, ThrowingStep {"Label183", nullptr, 0},
                          ThrowingStep {"Label231", nullptr, 0}, ThrowingStep {"Label237", "ComboBox5", 1},
                          ThrowingStep {"Label241", "ComboBox6", 4}),
        [](const auto &info) { return std::string(info.param.editor); });

} // namespace
