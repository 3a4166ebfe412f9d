// The Commits of the ETHERNET tab (network, account, SNMP), the restart and the Date/Time Commit: plain
// "configuration" writes, each followed at once by the reads of the items it wrote.
#include "TForm1.h"

#include "CommitQueue.h"
#include "CommitSources.h"
#include "CommitValues.h"
#include "ControlLookup.h"
#include "Conversions.h"
#include "DateTimeEdits.h"
#include "Formats.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The result of findControl is dereferenced at once, so the name must be that of a radio button
// this window has.
bool checked(const TForm1 *window, const char *radio)
{
    return findControl<QRadioButton>(window, QString::fromLatin1(radio))->isChecked();
}

QString editText(const TForm1 *window, const QString &name)
{
    return findControl<QLineEdit>(window, name)->text();
}

// A dotted address as the device takes it (192.168.1.10), or ZudavError naming the field.
QString dottedAddress(const QString &text, const QString &field)
{
    // Starts as all zeros, but the octets are used only after StrToNetAdr has reported success.
    TNetAdr octets {};
    bool reads = false;
    try {
        reads = StrToNetAdr(text, octets);
    } catch (const EConvertError &) {
        // A text that StrToNetAdr rejects by exception is treated like one it rejects by returning
        // false: both end in the ZudavError below, so callers handle a single error type that
        // names the field.
        reads = false;
    }
    if (!reads)
        throw ZudavError(QStringLiteral("%1 \"%2\" is not a dotted address such as 192.168.1.10: nothing was "
                                        "sent.")
                                 .arg(field, text));
    // The address is written afresh from the parsed octets, so the command carries the converter's
    // own form and not the operator's typing.
    return NetAdrToStr(octets);
}

// Account names, passwords and the community go inside the device's command line.
void requireCommandWord(const QString &text, const QString &field)
{
    if (!CommitValues::commandWord(text))
        throw ZudavError(QStringLiteral("%1 may hold only printable ASCII characters without blanks or "
                                        "double quotes: nothing was sent.")
                                 .arg(field));
}

// Serves the SNMP Commit twice: as the readings that must be present before it may write, and as
// the reads it queues afterwards. A tag added here therefore also becomes a precondition of the
// Commit.
const char *const SnmpReads[] = {"get_snmp_all",      "get_snmp_manager1", "get_snmp_manager2",
                                 "get_snmp_manager3", "get_snmp_manager4", "get_snmp_manager5",
                                 "get_snmp_manager6", "get_snmp"};

} // namespace

void TForm1::BitBtn91Click()
{
    // Comes before the first putWrite: it throws when the Commits are held or one of these items
    // has not been read, and the queue then stays as it was.
    requireDeviceValues({QStringLiteral("get_dhcp"), QStringLiteral("get_ip"), QStringLiteral("get_netmask"),
                         QStringLiteral("get_gateway")},
                        QStringLiteral("ETHERNET"));
    // With DHCP chosen the three address boxes are not looked at, so a half-typed address in them
    // does not block the Commit.
    if (checked(this, "RadioButton3")) {
        CommitQueue::putWrite(m_link, QStringLiteral("set_dhcp"), QStringLiteral("1"));
    } else if (checked(this, "RadioButton4")) {
        // All three addresses are converted before anything is queued. A bad gateway thus stops
        // the Commit as a whole, instead of leaving a new IP queued with the old gateway.
        const QString ip = dottedAddress(editText(this, QStringLiteral("Edit31")), QStringLiteral("IP:"));
        const QString netmask =
                dottedAddress(editText(this, QStringLiteral("Edit32")), QStringLiteral("NetMask:"));
        const QString gateway =
                dottedAddress(editText(this, QStringLiteral("Edit33")), QStringLiteral("Gateway:"));
        CommitQueue::putWrite(m_link, QStringLiteral("set_dhcp"), QStringLiteral("0"));
        CommitQueue::putWrite(m_link, QStringLiteral("set_ip"), ip);
        CommitQueue::putWrite(m_link, QStringLiteral("set_netmask"), netmask);
        CommitQueue::putWrite(m_link, QStringLiteral("set_gateway"), gateway);
    }
    // Reached on both branches, and also when neither radio button is checked; the Commit is then
    // only a read.
    CommitQueue::putReads(m_link, {"get_ip", "get_netmask", "get_gateway", "get_mac", "get_dhcp"});
}

void TForm1::BitBtn97Click()
{
    // The restart needs nothing read, but it must reach the device the box names.
    requireNoSessionToAnotherDevice(QStringLiteral("RestartEth"));
    CommitQueue::putWrite(m_link, QStringLiteral("set_reset"), QString());
}

namespace {

// The account Commits: two entries that must agree, emptied whatever the outcome.
QString accountValue(TForm1 *window, const char *entry, const char *confirm, const QString &what)
{
    QLineEdit *first = findControl<QLineEdit>(window, QString::fromLatin1(entry));
    QLineEdit *second = findControl<QLineEdit>(window, QString::fromLatin1(confirm));
    // Both texts are copied before the boxes are cleared, and the boxes are cleared before the
    // first check can throw, so a refused login or password does not stay on screen.
    const QString value = first->text();
    const QString confirmation = second->text();
    first->clear();
    second->clear();
    // The comparison is exact, including case. Two empty boxes agree and fall through to the next
    // check, while "abc" against an empty box is reported as a mismatch.
    if (value != confirmation)
        throw ZudavError(QStringLiteral("User Error #00950. %1 mismatch").arg(what));
    if (value.isEmpty())
        throw ZudavError(QStringLiteral("User Error #00951. %1 must be set").arg(what));
    requireCommandWord(value, what);
    return value;
}

} // namespace

void TForm1::BitBtn92Click()
{
    // Runs before the gate on purpose of order: it empties the two boxes, so they are cleared even
    // when requireDeviceValues then refuses the Commit.
    const QString login = accountValue(this, "Edit30", "Edit38", QStringLiteral("Login"));
    // The empty list asks for no particular reading; the gate's general conditions still apply. No
    // read is queued after the write either.
    requireDeviceValues({}, QStringLiteral("ETHERNET"));
    CommitQueue::putWrite(m_link, QStringLiteral("set_user"), login);
}

void TForm1::BitBtn93Click()
{
    // Same order as for the login: the boxes are emptied first, then the gate may refuse.
    const QString password = accountValue(this, "Edit29", "Edit37", QStringLiteral("Password"));
    requireDeviceValues({}, QStringLiteral("ETHERNET"));
    CommitQueue::putWrite(m_link, QStringLiteral("set_pswd"), password);
}

void TForm1::BitBtn100Click()
{
    QStringList reads;
    for (const char *tag : SnmpReads)
        reads.append(QString::fromLatin1(tag));
    if (checked(this, "RadioButton6")) {
        requireDeviceValues(reads, QStringLiteral("SNMP"));
        CommitQueue::putWrite(m_link, QStringLiteral("set_snmp"), QStringLiteral("0"));
    } else if (checked(this, "RadioButton5")) {
        QLineEdit *communityBox = findControl<QLineEdit>(this, QStringLiteral("Edit46"));
        const QString community = communityBox->text();
        requireDeviceValues(reads, QStringLiteral("SNMP"));
        requireCommandWord(community, QStringLiteral("Community"));
        QStringList managers;
        for (int a = 1; a <= 6; ++a) {
            const QString text = editText(this, QStringLiteral("Edit14%1").arg(a));
            managers.append(text.isEmpty() ? text : dottedAddress(text, QStringLiteral("Agent-%1:").arg(a)));
        }
        CommitQueue::putWrite(m_link, QStringLiteral("set_snmp"), QStringLiteral("1"));
        CommitQueue::putWrite(m_link, QStringLiteral("set_snmp_all"),
                              checked(this, "RadioButton8") ? QStringLiteral("1") : QStringLiteral("0"));
        if (!community.isEmpty())
            CommitQueue::putWrite(m_link, QStringLiteral("set_community"), community);
        for (int a = 1; a <= 6; ++a)
            CommitQueue::putWrite(m_link, QStringLiteral("set_snmp_manager%1").arg(a), managers[a - 1]);
        // Emptied only once the community is queued: a refused Commit keeps what the operator typed.
        communityBox->clear();
    } else {
        requireDeviceValues(reads, QStringLiteral("SNMP"));
    }
    for (const char *tag : SnmpReads)
        CommitQueue::putReads(m_link, {tag});
}

void TForm1::BitBtn86Click()
{
    requireDeviceValues({QStringLiteral("get_sntp"), QStringLiteral("get_timezone")},
                        QStringLiteral("Date/Time"));
    const QString zone = CommitValues::timeZone(findControl<QLabel>(this, QStringLiteral("Label208"))->text(),
                                                commitSources().shownTimeZone);
    const bool sntp = checked(this, "RadioButton1");
    CommitQueue::putWrite(m_link, QStringLiteral("set_sntp"),
                          sntp ? QStringLiteral("1") : QStringLiteral("0"));
    const CommitSources &sources = commitSources();
    if (checked(this, "RadioButton2") && (sources.systemTime || sources.clockEdited)) {
        // The date goes only when the operator set it: "System Time" is the workstation's time now.
        TDateTime date = Formats::Now();
        TDateTime time = date;
        if (sources.clockEdited) {
            date = findControl<TLSDateEdit>(this, QStringLiteral("LSDateEdit1"))->Date();
            time = findControl<TLSTimeEdit>(this, QStringLiteral("LSTimeEdit1"))->Time();
        }
        CommitQueue::putWrite(m_link, QStringLiteral("set_date"),
                              Formats::DateToStr(date) + QLatin1Char('/') + Formats::TimeToStr(time));
    }
    CommitQueue::putWrite(m_link, QStringLiteral("set_timezone"), zone);
    CommitQueue::putReads(m_link, {"get_pdu_date", "get_timezone", "get_sntp"});
}
