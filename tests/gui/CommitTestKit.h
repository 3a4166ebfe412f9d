#pragma once
// Helpers of the Commit tests: a window whose tabs were filled by a live read of one device (the replies
// decoded as the link decodes them, without a socket) and the queue read back entry by entry.

#include "TForm1.h"
#include "WindowTestKit.h"

#include "ControlLookup.h"
#include "Decoders.h"
#include "support/TestDevice.h"

#include <QLineEdit>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace CommitTestKit {

using Entry = std::pair<QString, QString>; // tag, text
using Entries = std::vector<Entry>;

// The device the simulated reads come from.
inline const QString DeviceAddress = QStringLiteral("127.0.0.1");
inline const QString DevicePort = QStringLiteral("2323");

// The configuration items of a full read and what the device answers to each.
struct ConfigurationItem
{
    const char *tag;
    const char *key;
    const char *value;
};
inline constexpr ConfigurationItem ConfigurationItems[] = {
        {"get_login", "login", "admin"},
        {"get_ip", "ip", "192.168.1.10"},
        {"get_netmask", "netmask", "255.255.255.0"},
        {"get_gateway", "gateway", "192.168.1.1"},
        {"get_mac", "mac", "00:1A:2B:3C:4D:5E"},
        {"get_dhcp", "dhcp", "0"},
        {"get_sntp", "sntp", "1"},
        {"get_timezone", "timezone", "+3"},
        {"get_cleanup", "cleanup", "30"},
        {"get_snmp_all", "snmp_all", "0"},
        {"get_snmp_manager1", "snmp_manager1", "192.168.1.101"},
        {"get_snmp_manager2", "snmp_manager2", "192.168.1.102"},
        {"get_snmp_manager3", "snmp_manager3", "0.0.0.0"},
        {"get_snmp_manager4", "snmp_manager4", "0.0.0.0"},
        {"get_snmp_manager5", "snmp_manager5", "0.0.0.0"},
        {"get_snmp_manager6", "snmp_manager6", "0.0.0.0"},
        {"get_snmp", "snmp", "1"},
};

// One reply line handled as the link handles it: decoded into the records, then reported.
inline void deliver(TForm1 &window, const QString &tag, const QByteArray &line)
{
    const ReplyEffect effect = decodeReplyLine(tag, line, window.link().state());
    emit window.link().replyDecoded(effect, tag, line);
}

inline void setConnectionBox(TForm1 &window, const QString &address, const QString &port)
{
    findControl<QLineEdit>(&window, QStringLiteral("Edit24"))->setText(address);
    findControl<QLineEdit>(&window, QStringLiteral("Edit34"))->setText(port);
}

// The full read of the test device's settings and configuration, except the items named in unread.
inline void readDevice(TForm1 &window, const QStringList &unread = {})
{
    window.AccessCredentialsShow(true);
    setConnectionBox(window, DeviceAddress, DevicePort);
    if (!unread.contains(QStringLiteral("get_sett")))
        deliver(window, QStringLiteral("get_sett"), TestDevice::settingsLine());
    for (const ConfigurationItem &item : ConfigurationItems) {
        const QString tag = QString::fromLatin1(item.tag);
        if (!unread.contains(tag))
            deliver(window, tag,
                    TestDevice::configurationLine(QString::fromLatin1(item.key),
                                                  QString::fromLatin1(item.value)));
    }
}

inline Entries queued(const TForm1 &window)
{
    Entries entries;
    for (const T_Command *e = const_cast<TForm1 &>(window).link().GetCommandFromQueue(); e; e = e->Next.get())
        entries.emplace_back(e->Tag, e->Text);
    return entries;
}

inline void emptyQueue(TForm1 &window)
{
    while (window.link().CommandInQueue() > 0)
        window.link().ClearCommandQueue();
}

// The read-backs the Commits append.
inline Entries fullReadBack()
{
    return {{"delay", "7s"},
            {"get_data", "get --type mea"},
            {"get_events", "get --type evt"},
            {"get_sett", "get --type set"},
            {"get_pdu_date", "date"}};
}

inline Entries settingsReadBack()
{
    return {{"delay", "7s"}, {"get_sett", "get --type set"}};
}

inline Entries operator+(Entries a, const Entries &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One window for a suite, its scheduler stopped so that what a Commit queues stays in the queue; every
// test starts from a blank display, an empty queue and a fresh read of the device.
class CommitWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        window = new TForm1(fastTiming());
        window->link().stopScheduler();
        ASSERT_TRUE(WindowTestKit::showWithoutUnlock(*window));
    }
    static void TearDownTestSuite()
    {
        emptyQueue(*window);
        delete window;
        window = nullptr;
    }
    void SetUp() override
    {
        emptyQueue(*window);
        window->ClearForm();
    }
    void TearDown() override { emptyQueue(*window); }

    template<typename T = QWidget>
    static T *control(const QString &name)
    {
        return findControl<T>(window, name);
    }

    static inline TForm1 *window = nullptr;
};

} // namespace CommitTestKit
