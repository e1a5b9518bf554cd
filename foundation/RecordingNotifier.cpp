#include "foundation/RecordingNotifier.h"

bool RecordingNotifier::Show(Kind kind, const QString& title, const QString& text)
{
    m_messages.push_back(Message{kind, title, text});
    return kind != Kind::YesNo || m_answer;
}
