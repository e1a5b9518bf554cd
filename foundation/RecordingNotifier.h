// A notifier for tests: records every box it is asked to show and answers question boxes with a
// preset answer, without showing anything.
#pragma once

#include "foundation/Notifier.h"

#include <vector>

class RecordingNotifier : public Notifier
{
public:
    struct Message
    {
        Kind kind;
        QString title;
        QString text;
    };

    explicit RecordingNotifier(bool answer = true) : m_answer(answer) {}

    bool Show(Kind kind, const QString& title, const QString& text) override;

    // The answer to the following question boxes: True for Yes, False for No.
    void SetAnswer(bool answer) { m_answer = answer; }

    const std::vector<Message>& Messages() const { return m_messages; }
    // Every box shown so far as "title: text", one line each.
    QString Shown() const;
    void Clear() { m_messages.clear(); }

private:
    bool m_answer;
    std::vector<Message> m_messages;
};
