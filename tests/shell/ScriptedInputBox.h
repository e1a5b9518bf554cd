// An input box for tests: answers each question with the next text of its script (an empty text,
// as Cancel gives, once the script is used up) and records the questions asked.
#pragma once

#include "shell/InputBox.h"

#include <QStringList>

class ScriptedInputBox : public InputBox
{
public:
    explicit ScriptedInputBox(QStringList answers = {}) : m_answers(std::move(answers)) {}

    QString Ask(const QString& prompt, const QString& title, const QString& defaultText = QString()) override
    {
        m_questions.append(title + QStringLiteral(": ") + prompt + (defaultText.isEmpty() ? QString() : u'[' + defaultText + u']'));
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }

    QString AskSecret(const QString& prompt, const QString& title) override { return Ask(prompt, title); }

    const QStringList& Questions() const { return m_questions; }

private:
    QStringList m_answers;
    QStringList m_questions;
};
