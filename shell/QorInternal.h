// The internal-use settings dialog "Special Features": "Enable External Reports" and the
// database file name, stored by OK. Nothing else in the program reads them.
#pragma once

#include <QDialog>

class QorInternal : public QDialog
{
public:
    explicit QorInternal(QWidget* parent = nullptr);
};
