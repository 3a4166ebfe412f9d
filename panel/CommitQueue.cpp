// The queue entries shared by the Commits and the lamp reading of the slot masks.
#include "CommitQueue.h"

#include "ControlLookup.h"
#include "HexPayload.h"
#include "Led.h"
#include "PduLink.h"
#include "tabs/TabKit.h"

#include <QSpinBox>

namespace CommitQueue {

void putWrite(PduLink &link, const QString &tag, const QString &argument)
{
    // The argument is joined on without a separator, so any space between them must come from the
    // command text or the argument.
    link.PutCommandToQueue(tag, TagTable::commandText(tag) + argument);
}

void putWriteText(PduLink &link, const QString &tag, const QString &text)
{
    link.PutCommandToQueue(tag, text);
}

void putReads(PduLink &link, std::initializer_list<const char *> tags)
{
    for (const char *tag : tags) {
        const QString name = QString::fromLatin1(tag);
        link.PutCommandToQueue(name, TagTable::commandText(name));
    }
}

void putPause(PduLink &link)
{
    link.PutCommandToQueue(QString::fromLatin1(TagTable::PauseTag), QString::fromLatin1(TagTable::PauseText));
}

QString greenLampsMask(const QObject *window, const QString &prefix)
{
    std::array<bool, 8> on {};
    // Lamps count from 1 and the array from 0: lamp 3 sets on[2]. Any colour but green counts as
    // off.
    for (int s = 1; s <= 8; ++s)
        on[s - 1] = findControl<TuELED>(window, prefix, s)->Color() == Colours::clGreen;
    PayloadBuffer payload;
    payload.setByte(1, HexPayload::slotMask(on));
    return payload.hex(1);
}

void flipSelectedLamp(const QObject *window, const QString &selector, const QString &prefix)
{
    // The selector's value becomes the lamp's number, so its range must match the existing lamps.
    auto *lamp = findControl<TuELED>(window, prefix, findControl<QSpinBox>(window, selector)->value());
    // Two flips restore green or red only: a white lamp turns green, then red.
    lamp->setColor(lamp->Color() == Colours::clGreen ? Colours::clRed : Colours::clGreen);
}

} // namespace CommitQueue
