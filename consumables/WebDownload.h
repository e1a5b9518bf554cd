// The please-wait window of the catalogue download: a picture and the message with dots that
// grow every 250 milliseconds while the download lets the message loop run.
#pragma once

#include "consumables/PleaseWait.h"

#include <QTimer>
#include <QWidget>

class QLabel;

namespace Consumables {

class WebDownload : public QWidget, public PleaseWait
{
public:
    explicit WebDownload(QWidget* parent = nullptr);

    void ShowModeless(const QString& showTxt) override;
    void HideWindow() override
    {
        m_dots.stop();
        hide();
    }

private:
    void Show();

    QLabel* m_picture;
    QLabel* m_text;
    QTimer m_dots;
    WebDownloadText m_model;
};

} // namespace Consumables
