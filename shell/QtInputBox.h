// The input box of the program: a Qt input dialog over the active window.
#pragma once

#include "shell/InputBox.h"

class QtInputBox : public InputBox
{
public:
    QString Ask(const QString& prompt, const QString& title, const QString& defaultText = QString()) override;
    QString AskSecret(const QString& prompt, const QString& title) override;
};
