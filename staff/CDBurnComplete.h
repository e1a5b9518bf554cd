// The question "Bureau Export Complete" after an export: whether to close the batch, with the box
// "Always ask after burning", whose every change is stored at once. The batch model shows it only
// while the setting is on.
#pragma once

#include <QDialog>

class CDBurnComplete : public QDialog
{
public:
    explicit CDBurnComplete(QWidget* parent = nullptr);
    // Shows the message modally: True for Yes.
    bool DoModal(const QString& message);

private:
    bool m_answer = false;
};
