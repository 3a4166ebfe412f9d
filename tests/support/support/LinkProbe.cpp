/*
 * Lets tests look at a link from outside. LinkProbe turns the link's signals into lists that a
 * test can inspect afterwards, while queuedEntries() walks the queue itself. The two expected read
 * lists have the same (tag, text) form as that walk, so they can be compared with it directly.
 */
#include "LinkProbe.h"

#include "PduLink.h"

#include <QRegularExpression>

#include <initializer_list>
#include <utility>

// Follows the Next pointers without taking anything off the queue. The texts are copied, so the
// result stays valid when the queue moves on; a null first entry gives an empty list.
QList<QPair<QString, QString>> queuedEntries(const PduLink &link)
{
    QList<QPair<QString, QString>> entries;
    for (const T_Command *entry = link.GetCommandFromQueue(); entry; entry = entry->Next.get())
        entries.append({entry->Tag, entry->Text});
    return entries;
}

namespace {

QList<QPair<QString, QString>> entries(std::initializer_list<std::pair<const char *, const char *>> list)
{
    QList<QPair<QString, QString>> out;
    for (const auto &[tag, text] : list)
        out.append({QString::fromLatin1(tag), QString::fromLatin1(text)});
    return out;
}

} // namespace

// Comparing two QLists goes position by position, so the order of these entries counts as much as
// their content.
QList<QPair<QString, QString>> periodicReadEntries()
{
    return entries({
            {"get_data", "get --type mea"},
            {"get_events", "get --type evt"},
            {"get_sett", "get --type set"},
            {"get_pdu_date", "date"},
    });
}

// Has 22 entries. The periodic reads are among them, but not side by side: the settings and the
// date come after the configuration reads.
QList<QPair<QString, QString>> fullReadEntries()
{
    return entries({
            {"get_data", "get --type mea"},
            {"get_events", "get --type evt"},
            {"get_login", "configuration login"},
            {"get_ip", "configuration ip"},
            {"get_netmask", "configuration netmask"},
            {"get_gateway", "configuration gateway"},
            {"get_dhcp", "configuration dhcp"},
            {"get_sntp", "configuration sntp"},
            {"get_cleanup", "configuration cleanup"},
            {"get_mac", "configuration mac"},
            {"get_timezone", "configuration timezone"},
            {"get_snmp", "configuration snmp"},
            {"get_snmp_all", "configuration snmp_all"},
            {"get_snmp_manager1", "configuration snmp_manager1"},
            {"get_snmp_manager2", "configuration snmp_manager2"},
            {"get_snmp_manager3", "configuration snmp_manager3"},
            {"get_snmp_manager4", "configuration snmp_manager4"},
            {"get_snmp_manager5", "configuration snmp_manager5"},
            {"get_snmp_manager6", "configuration snmp_manager6"},
            {"get_sett", "get --type set"},
            {"get_sd_status", "getfree"},
            {"get_pdu_date", "date"},
    });
}

// Signals emitted before this point are not recorded. Passing this as the context ends the
// connections when the probe is destroyed, so the lambdas do not outlive the lists they fill.
LinkProbe::LinkProbe(PduLink &link)
{
    connect(&link, &PduLink::monitorLine, this, [this](const QString &line) { monitor.append(line); });
    connect(&link, &PduLink::queueCountChanged, this, [this](int count) { counts.append(count); });
    connect(&link, &PduLink::messageRequested, this,
            [this](const QString &text, int) { messages.append(text); });
    connect(&link, &PduLink::connectedChanged, this, [this](bool on) { connectedStates.append(on); });
    connect(&link, &PduLink::archiveProgressFull, this, [this](int kind) { archiveFull.append(kind); });
    connect(&link, &PduLink::queueCleared, this, [this] { ++queueCleared; });
    connect(&link, &PduLink::replyDecoded, this,
            [this](ReplyEffect effect, const QString &tag, const QByteArray &line) {
                decoded.append({effect, tag, line});
            });
}

QStringList LinkProbe::monitorTexts() const
{
    // Anchored at the start, so "08:05:09:Connected" becomes "Connected" while a time further
    // along in a line stays.
    static const QRegularExpression prefix(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:"));
    QStringList texts;
    for (const QString &line : monitor) {
        QString text = line;
        texts.append(text.remove(prefix));
    }
    return texts;
}

// Case matters, and an empty text is found as soon as there is one line. count() compares whole
// lines instead.
bool LinkProbe::contains(const QString &text) const
{
    for (const QString &line : monitor) {
        if (line.contains(text))
            return true;
    }
    return false;
}
