#pragma once
// The command queue the scheduler sends from, one entry at a time.

#include <QString>

#include <memory>

// One queue entry: the tag names the entry's kind and the reply decoder, the text is what is sent.
struct T_Command
{
    QString Tag;
    QString Text;
    std::unique_ptr<T_Command> Next;
    // How often the entry went out again after a connection lost while it was in flight.
    int resends = 0;
};

// First-in, first-out list behind the sentinel CommandQueueHead ("First command"), which is never
// counted, shown or sent.
class CommandQueue
{
public:
    CommandQueue();
    ~CommandQueue();
    CommandQueue(const CommandQueue &) = delete;
    CommandQueue &operator=(const CommandQueue &) = delete;

    void PutCommandToQueue(const QString &tag, const QString &text); // appends at the tail
    int CommandInQueue() const;
    const T_Command *GetCommandFromQueue() const; // the head entry, nullptr when empty
    T_Command *head() { return m_head.Next.get(); }
    bool ClearCommandQueue(); // removes the head entry, if any; always true

    const T_Command &CommandQueueHead() const { return m_head; }

private:
    T_Command m_head;
};
