// A small picture button: the normal picture, or the hover picture while its host says the
// pointer is over it. It takes no mouse input itself, so its host sees the moves and clicks over
// it and calls MouseEnter and MouseExit.
#pragma once

#include <QImage>
#include <QWidget>

class DiaryItemPanelControlBox : public QWidget
{
    Q_OBJECT

public:
    explicit DiaryItemPanelControlBox(QWidget* parent = nullptr);

    bool IsMouseOver() const { return m_mouseOver; }
    bool MouseClick() const { return m_mouseOver; }
    void MouseEnter();
    void MouseExit();
    void Redraw() { update(); }
    // 0: the normal picture, 1: the hover picture.
    int Shown() const { return m_shown; }

    QImage PictureIcon;
    QImage PictureHoverIcon;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowMatching();

    bool m_mouseOver = false;
    int m_shown = 0;
};
