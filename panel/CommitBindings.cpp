// Binds the Commit buttons, the two slot toggles, "RestartEth" and the clock editors to their handlers.
#include "TForm1.h"

#include "CommitSources.h"
#include "ControlLookup.h"
#include "DateTimeEdits.h"
#include "Guard.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

struct CommitButton
{
    const char *name;
    void (TForm1::*handler)();
};

constexpr CommitButton CommitButtons[] = {
        {"BitBtn45", &TForm1::BitBtn45Click}, {"BitBtn43", &TForm1::BitBtn43Click},
        {"BitBtn20", &TForm1::BitBtn20Click}, {"BitBtn27", &TForm1::BitBtn27Click},
        {"BitBtn31", &TForm1::BitBtn31Click}, {"BitBtn37", &TForm1::BitBtn37Click},
        {"BitBtn46", &TForm1::BitBtn46Click}, {"BitBtn52", &TForm1::BitBtn52Click},
        {"BitBtn62", &TForm1::BitBtn62Click}, {"BitBtn60", &TForm1::BitBtn60Click},
        {"BitBtn85", &TForm1::BitBtn85Click}, {"BitBtn95", &TForm1::BitBtn95Click},
        {"BitBtn57", &TForm1::BitBtn57Click}, {"BitBtn58", &TForm1::BitBtn58Click},
        {"BitBtn91", &TForm1::BitBtn91Click}, {"BitBtn97", &TForm1::BitBtn97Click},
        {"BitBtn98", &TForm1::BitBtn97Click}, {"BitBtn92", &TForm1::BitBtn92Click},
        {"BitBtn93", &TForm1::BitBtn93Click}, {"BitBtn100", &TForm1::BitBtn100Click},
        {"BitBtn86", &TForm1::BitBtn86Click},
};

} // namespace

void TForm1::connectCommits()
{
    for (const CommitButton &button : CommitButtons)
        connect(findControl<QPushButton>(this, QString::fromLatin1(button.name)), &QPushButton::clicked, this,
                guarded(this, button.handler));

    // Writes wait in the queue for the device the box named when they were committed; the next session
    // opens to what the box names then. A retyped address or port drops them before they can reach
    // another device.
    for (QLineEdit *box : {m_edit24, m_edit34})
        connect(box, &QLineEdit::textEdited, this, guarded([this] {
                    if (queuedWrites() == 0)
                        return;
                    BitBtn13Click();
                    throw ZudavError(QStringLiteral("The connection box now names another device: the queued "
                                                    "writes were dropped, so that none reaches it."));
                }));

    const std::shared_ptr<CommitSources> sources = m_commitSources;
    const auto edited = [sources] {
        sources->clockEdited = true;
        sources->systemTime = false;
    };
    connect(findControl<TLSDateEdit>(this, QStringLiteral("LSDateEdit1")), &TLSDateEdit::edited, this,
            edited);
    connect(findControl<TLSTimeEdit>(this, QStringLiteral("LSTimeEdit1")), &TLSTimeEdit::edited, this,
            edited);
    connect(findControl<QPushButton>(this, QStringLiteral("BitBtn87")), &QPushButton::clicked, this,
            [sources] {
                sources->systemTime = true;
                sources->clockEdited = false;
            });
}
