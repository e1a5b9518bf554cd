// The splash window shown over the first design window: a rounded, translucent picture with the
// version, on top of the other windows; it closes itself after a while, at a key or a click.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

class AboutBrinlay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CloseAfterMilliseconds = 3000;

    // closeAfter: how long the splash stays, in milliseconds.
    explicit AboutBrinlay(const QString& versionText, int closeAfter = CloseAfterMilliseconds,
                          QWidget* parent = nullptr);

    // Shows the splash and paints it at once.
    void ShowNow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTimer* m_timer;
};
