/*
 * Appends each box to a list and renders that list as text; question boxes return the preset
 * answer, other kinds True.
 */
#include "foundation/RecordingNotifier.h"

#include <QStringList>

bool RecordingNotifier::Show(Kind kind, const QString& title, const QString& text)
{
    m_messages.push_back(Message{kind, title, text});
    return kind != Kind::YesNo || m_answer;
}

QString RecordingNotifier::Shown() const
{
    QStringList texts;
    for (const Message& message : m_messages)
        texts.append(message.title + QStringLiteral(": ") + message.text);
    return texts.join(u'\n');
}
