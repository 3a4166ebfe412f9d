#include "Decoders.h"
// Placeholder until the decoders arrive.
ReplyEffect decodeReplyLine(const QString &, const QByteArray &, DeviceState &)
{
    return ReplyEffect::None;
}
