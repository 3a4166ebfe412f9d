// The commit gate of the main window: what holds every write while the display is not live, which
// device the tabs were read from, and which of its configuration items they have shown since the blanking.
#include "TForm1.h"

#include "CommitSources.h"

#include "ControlLookup.h"
#include "Conversions.h"
#include "Decoders.h"
#include "TagTable.h"
#include "TelnetClient.h"
#include "UpDown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Every Commit button and the two on-screen toggles of the slot tabs.
constexpr const char *GatedButtons[] = {
        "BitBtn45", "BitBtn43", "BitBtn20", "BitBtn27",  "BitBtn31", "BitBtn37", "BitBtn46",
        "BitBtn52", "BitBtn62", "BitBtn60", "BitBtn85",  "BitBtn95", "BitBtn57", "BitBtn58",
        "BitBtn91", "BitBtn92", "BitBtn93", "BitBtn100", "BitBtn86",
};

const QString SettingsReadTag = QStringLiteral("get_sett");

DeviceIdentity deviceOf(const ConnectionBox &box)
{
    return {box.address, box.port};
}

// The read that asks for the item a configuration reply names: a device may answer one item with
// another, and the record then holds the item it named.
QString readTagOfItem(const QByteArray &key)
{
    const QString text = QStringLiteral("configuration ") + QString::fromLatin1(key);
    for (const TagEntry *entry = TagTable::begin(); entry != TagTable::end(); ++entry) {
        if (entry->kind == TagKind::Read && text == QLatin1String(entry->text))
            return QString::fromLatin1(entry->tag);
    }
    return {};
}

} // namespace

TForm1::CommitSources &TForm1::commitSources()
{
    return *m_commitSources;
}

void TForm1::noteShownReply(ReplyEffect effect, const QString &tag)
{
    // Both refill the clock editors: the device's clock, or the workstation's time after a settings fill.
    // What the operator set before is no longer shown, so not sent.
    if (effect == ReplyEffect::Clock || effect == ReplyEffect::Settings) {
        commitSources().clockEdited = false;
        commitSources().systemTime = false;
    }
    // Only the settings read counts here: the configuration items count when a configuration fill shows
    // them (creditShownConfiguration).
    if (effect != ReplyEffect::Settings || tag != SettingsReadTag)
        return;
    commitSources().reads.insert(tag, replyDevice());
    if (m_commitsHeld) {
        m_commitsHeld = false;
        for (const char *name : GatedButtons)
            findControl<QPushButton>(this, QString::fromLatin1(name))->setEnabled(true);
    }
}

// The device a reply came from: the one the session was opened to, whatever the box shows now. A reply
// handed over without any session counts for the device the box names.
DeviceIdentity TForm1::replyDevice() const
{
    if (m_link.sessionBox().address.isEmpty())
        return boxDevice();
    return deviceOf(m_link.sessionBox());
}

DeviceIdentity TForm1::boxDevice() const
{
    return {m_edit24->text(), m_edit34->text()};
}

const TForm1::CommitSources &TForm1::commitSources() const
{
    return *m_commitSources;
}

void TForm1::HoldCommitsUntilLiveSettings()
{
    m_commitsHeld = true;
    applyCommitGate();
}

void TForm1::applyCommitGate()
{
    if (!m_commitsHeld)
        return;
    for (const char *name : GatedButtons)
        findControl<QPushButton>(this, QString::fromLatin1(name))->setEnabled(false);
}

void TForm1::noteDecodedReply(ReplyEffect effect, const QByteArray &line)
{
    if (effect != ReplyEffect::Configuration && effect != ReplyEffect::ConfigurationRefresh)
        return;
    const QString tag = readTagOfItem(configurationReply(line).key);
    if (!tag.isEmpty())
        commitSources().decoded.insert(tag, replyDevice());
}

void TForm1::creditShownConfiguration(const TConfRec &conf)
{
    CommitSources &sources = commitSources();
    for (auto item = sources.decoded.cbegin(); item != sources.decoded.cend(); ++item)
        sources.reads.insert(item.key(), item.value());
    sources.decoded.clear();
    sources.shownTimeZone = conf.TimeZone;
}

void TForm1::forgetDeviceReadings()
{
    CommitSources &sources = commitSources();
    sources.reads.clear();
    sources.decoded.clear();
    sources.shownTimeZone.clear();
    sources.clockEdited = false;
    sources.systemTime = false;
}

bool TForm1::wasRead(const QString &readTag) const
{
    return commitSources().reads.contains(readTag);
}

void TForm1::requireDeviceValues(const QStringList &readTags, const QString &what)
{
    if (m_commitsHeld)
        throw ZudavError(QStringLiteral("The tabs show an archived instant, not the device: read the device "
                                        "again before you commit %1.")
                                 .arg(what));
    const DeviceIdentity box = boxDevice();
    const QHash<QString, DeviceIdentity> &reads = commitSources().reads;
    QStringList needed {SettingsReadTag};
    needed += readTags;
    for (const QString &tag : needed) {
        const auto read = reads.constFind(tag);
        if (read == reads.cend())
            throw ZudavError(QStringLiteral("%1 has not been read from the device yet: read it (GetAllData) "
                                            "before you commit it.")
                                     .arg(what));
        if (*read != box)
            throw ZudavError(
                    QStringLiteral("The tabs were read from %1, but the connection box now names %2: "
                                   "read this device before you commit %3.")
                            .arg(read->text(), box.text(), what));
    }
    requireNoSessionToAnotherDevice(what);
}

void TForm1::requireNoSessionToAnotherDevice(const QString &what)
{
    // Writes queue behind whatever the open session still has to do, and go out on it.
    const DeviceIdentity box = boxDevice();
    const TelnetClient &client = m_link.client();
    const DeviceIdentity session = deviceOf(m_link.sessionBox());
    if ((m_link.LoggedIn || client.isConnected() || client.isConnecting()) && session != box)
        throw ZudavError(QStringLiteral("The link is still open to %1, but the connection box names %2: wait "
                                        "until it has closed before you commit %3.")
                                 .arg(session.text(), box.text(), what));
}

void TForm1::syncTimeZoneUpDown()
{
    auto *upDown = findControl<TUpDown>(this, QStringLiteral("UpDown8"));
    const QString zone = findControl<QLabel>(this, QStringLiteral("Label208"))->text();
    qint32 position = 0;
    if (TryStrToInt(zone, position) && position >= upDown->Min() && position <= upDown->Max())
        upDown->setPosition(position);
}
