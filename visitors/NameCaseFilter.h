// The key filter of a person editor's name box: each typed character reaches the box as the
// editor's rule makes it (capitals while the site shows names in capitals).
#pragma once

#include <QObject>

class QLineEdit;

class NameCaseFilter : public QObject
{
public:
    using Rule = QChar (*)(QChar typed);
    // Watches the box from now on; owned by it.
    NameCaseFilter(QLineEdit* box, Rule rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Rule m_rule;
};
