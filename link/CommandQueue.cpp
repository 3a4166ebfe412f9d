// The command queue: appending, counting, the head and its removal.
#include "CommandQueue.h"

namespace {
const QString SentinelText = QStringLiteral("First command");
}

CommandQueue::CommandQueue()
{
    m_head.Tag = SentinelText;
    m_head.Text = SentinelText;
}

CommandQueue::~CommandQueue()
{
    // Unlink iteratively: a recursive release of a long chain would grow the stack with the queue.
    while (m_head.Next)
        ClearCommandQueue();
}

void CommandQueue::PutCommandToQueue(const QString &tag, const QString &text)
{
    auto entry = std::make_unique<T_Command>();
    entry->Tag = tag;
    entry->Text = text;
    T_Command *last = &m_head;
    while (last->Next)
        last = last->Next.get();
    last->Next = std::move(entry);
}

int CommandQueue::CommandInQueue() const
{
    int count = 0;
    for (const T_Command *node = m_head.Next.get(); node; node = node->Next.get())
        ++count;
    return count;
}

const T_Command *CommandQueue::GetCommandFromQueue() const
{
    return m_head.Next.get();
}

bool CommandQueue::ClearCommandQueue()
{
    if (m_head.Next) {
        // Detaching the entry before relinking keeps its successors alive, and only this one entry
        // is freed at the end of the block. Pointers to it obtained earlier dangle from then on.
        std::unique_ptr<T_Command> removed = std::move(m_head.Next);
        m_head.Next = std::move(removed->Next);
    }
    return true;
}
