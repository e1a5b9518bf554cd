// The empty strip along the top of the main window, with an etched line along its top edge.
#pragma once

#include <QWidget>

class EtchedStrip : public QWidget
{
    Q_OBJECT

public:
    explicit EtchedStrip(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
