// A modal input box: a prompt, a title and a default text; the typed text, or an empty text when
// cancelled. The windows ask through this interface so that tests can answer.
#pragma once

#include <QString>

class InputBox
{
public:
    virtual ~InputBox() = default;
    virtual QString Ask(const QString& prompt, const QString& title, const QString& defaultText = QString()) = 0;
    // Asks for a password: the typed characters are not shown.
    virtual QString AskSecret(const QString& prompt, const QString& title) = 0;
};
