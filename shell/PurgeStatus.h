// The notice shown while a purge of the visitor log runs.
#pragma once

#include <QDialog>

class PurgeStatus : public QDialog
{
    Q_OBJECT

public:
    explicit PurgeStatus(QWidget* parent = nullptr);

protected:
    // A click on the notice centres the window.
    void mousePressEvent(QMouseEvent* event) override;
};
