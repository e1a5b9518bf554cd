// The colour picker's spectrum picture: pressing a mouse button on it, or moving over it with a
// button held, picks the colour under the cursor.
#pragma once

#include <QImage>
#include <QWidget>

class SpectrumSwatch : public QWidget
{
    Q_OBJECT

public:
    explicit SpectrumSwatch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

signals:
    void ColourPointed(qint32 colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Point(const QPointF& position);

    QImage m_picture;
};
