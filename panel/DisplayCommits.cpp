// The Commits of the PDU-SETTING parameters and of the PDU-DISPLAY tab (shown slots, LCD message, PDU
// name, slot names), and the Hide/Show toggle: each write is followed by the pause and the settings read.
#include "TForm1.h"

#include "CommitQueue.h"
#include "CommitValues.h"
#include "ControlLookup.h"
#include "HexPayload.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int NameLength = 8;
constexpr int MessageLength = 24;

const QString PduDisplay = QStringLiteral("PDU-DISPLAY");

// The write, the pause and the settings read-back.
void queueDisplayWrite(PduLink &link, const QString &tag, const QString &payload)
{
    CommitQueue::putWrite(link, tag, payload);
    CommitQueue::putPause(link);
    CommitQueue::putReads(link, {"get_sett"});
}

QString editText(const TForm1 *window, const QString &name)
{
    return findControl<QLineEdit>(window, name)->text();
}

} // namespace

void TForm1::BitBtn62Click()
{
    CommitQueue::flipSelectedLamp(this, QStringLiteral("SpinEdit8"), QStringLiteral("uELED21"));
    SpinEdit8Change();
}

void TForm1::BitBtn60Click()
{
    requireDeviceValues({}, PduDisplay);
    queueDisplayWrite(m_link, QStringLiteral("set_banner"),
                      CommitQueue::greenLampsMask(this, QStringLiteral("uELED21")));
}

void TForm1::BitBtn85Click()
{
    requireDeviceValues({}, PduDisplay);
    PayloadBuffer payload;
    payload.setText(1, editText(this, QStringLiteral("Edit87")), MessageLength);
    queueDisplayWrite(m_link, QStringLiteral("set_sms"), payload.hex(MessageLength));
}

void TForm1::BitBtn95Click()
{
    requireDeviceValues({}, PduDisplay);
    PayloadBuffer payload;
    payload.setText(1, editText(this, QStringLiteral("Edit72")), NameLength);
    queueDisplayWrite(m_link, QStringLiteral("set_pdu_name"), payload.hex(NameLength));
}

void TForm1::BitBtn57Click()
{
    requireDeviceValues({}, PduDisplay);
    PayloadBuffer payload;
    for (int s = 1; s <= 8; ++s)
        payload.setText(1 + NameLength * (s - 1), editText(this, QStringLiteral("Edit32%1").arg(s)),
                        NameLength);
    queueDisplayWrite(m_link, QStringLiteral("set_slot_name"), payload.hex(8 * NameLength));
}

void TForm1::BitBtn58Click()
{
    const QString tab = QStringLiteral("PDU-SETTING");
    requireDeviceValues({}, tab);
    const auto label = [this](const char *name) {
        return findControl<QLabel>(this, QString::fromLatin1(name))->text();
    };

    PayloadBuffer payload;
    payload.setByte(1, 0);
    payload.setByte(2, label("Label521") == QLatin1String("Amper") ? 0 : 1);
    payload.setWord(3,
                    CommitValues::read(label("Label523"), CommitValues::DeltaTemperature,
                                       QStringLiteral("Delta Temperature")));
    payload.setWord(5,
                    CommitValues::read(label("Label524"), CommitValues::DeltaHumidity,
                                       QStringLiteral("Delta Humidity")));
    payload.setWord(7,
                    CommitValues::read(label("Label522"), CommitValues::DeltaMasterSlave,
                                       QStringLiteral("Delta Master-Slave")));
    // The memory period is written back only once the device has told it since the blanking: the label
    // shows an empty record's 0 until then.
    const bool memoryRead = wasRead(QStringLiteral("get_cleanup"));
    if (memoryRead) {
        requireDeviceValues({QStringLiteral("get_cleanup")}, tab);
        const qint32 days = CommitValues::memoryPeriod(label("Label525"));
        CommitQueue::putWrite(m_link, QStringLiteral("set_cleanup"), QString::number(days));
    }
    CommitQueue::putWrite(m_link, QStringLiteral("set_pdu_sett"), payload.hex(8));
    CommitQueue::putPause(m_link);
    CommitQueue::putReads(m_link, {"get_cleanup", "get_sett"});
}
