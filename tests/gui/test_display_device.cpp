// "GetData" against the test device over a real socket fills the DASHBOARD from the device's replies.
#include "ControlLookup.h"
#include "Led.h"
#include "TForm1.h"
#include "WindowTestKit.h"
#include "support/TestDevice.h"
#include "tabs/TabKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace WindowTestKit;

namespace {

QByteArray hex4(int value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

// 2025.12.31 23:59:59; slot s draws 1.52 A * s at 230 V, 23.5 C and 43.3 %.
QByteArray measurementLine()
{
    QByteArray line = "251231235959";
    for (int s = 1; s <= 8; ++s)
        line += hex4(152 * s);
    line += hex4(230) + hex4(235) + hex4(433) + "0000";
    return line;
}

// Slots 1, 3, 5, 7 on; a PDU voltage high alarm; slot 2 below its minimum current.
QByteArray eventsLine()
{
    QByteArray line = "251231235959";
    for (int s = 1; s <= 8; ++s)
        line += "0000";
    line += "55"
            "02"
            "00"
            "00"
            "02";
    line += "000000000000";
    return line;
}

TEST(DisplayAgainstDevice, GetDataFillsTheDashboard)
{
    TestDevice device;
    device.setReply(QStringLiteral("get --type mea"), {measurementLine()});
    device.setReply(QStringLiteral("get --type evt"), {eventsLine()});
    MessageBoxWatcher watcher;
    TForm1 window(fastTiming());
    window.show();
    // No start-up unlock of the address book: this test opens the device by the connection box.
    findControl<QTimer>(&window, QStringLiteral("Timer12"))->stop();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    typeDeviceIntoConnectionBox(window, device, QStringLiteral("#####"));

    auto text = [&](const char *name) {
        return findControl<QWidget>(&window, QString::fromLatin1(name))->property("text").toString();
    };
    auto led = [&](const QString &name) {
        return findControl<TuELED>(&window, name);
    };
    ASSERT_EQ(text("Label11"), QStringLiteral("----[A]"));

    QTest::mouseClick(findControl<QPushButton>(&window, QStringLiteral("BitBtn16")), Qt::LeftButton);
    // The display is filled when the settings line, the third of the four reads, has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("Label11") != QStringLiteral("----[A]"); }, 10000))
            << watcher.texts().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(text("Edit35"), QStringLiteral("2025.12.31 23:59:59"));
    EXPECT_EQ(text("Label11"), QStringLiteral("1.52[A]"));
    EXPECT_EQ(text("Label36"), QStringLiteral("0350[VA]"));
    EXPECT_EQ(text("Label28"), QStringLiteral("12.16[A]"));
    EXPECT_EQ(text("Label33"), QStringLiteral("54.72[A]")); // 152 * 36
    EXPECT_EQ(text("Label35"), QStringLiteral("12586[VA]"));
    EXPECT_EQ(text("Label31"), QStringLiteral("230[V]"));
    EXPECT_EQ(text("Label49"), QStringLiteral("23.5[C]"));
    EXPECT_EQ(text("Label51"), QStringLiteral("43.3[%]"));
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(led(QStringLiteral("uELED%1").arg(s))->Color(), s % 2 ? Colours::clGreen : Colours::clRed)
                << s;
        EXPECT_TRUE(led(QStringLiteral("uELED%1").arg(s))->Active());
        EXPECT_EQ(led(QStringLiteral("uELED19%1").arg(s))->Color(),
                  s == 2 ? Colours::clRed : Colours::clGreen)
                << s;
    }
    EXPECT_EQ(led(QStringLiteral("uELED18"))->Color(), Colours::clRed);
    EXPECT_EQ(led(QStringLiteral("uELED19"))->Color(), Colours::clGreen);
    // The names come from the device's settings line, as decoded.
    const TSettRec &sett = window.link().state().PDUSett;
    EXPECT_EQ(text("Edit20"), sett.PDUName.toString());
    EXPECT_EQ(text("Edit101"), sett.SlotName[1].toString());
    EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join(QLatin1Char('\n')).toStdString();
}

} // namespace
