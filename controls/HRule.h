// A section heading: a caption at the left followed by an etched horizontal line that runs to the
// right edge.
#pragma once

#include <QWidget>

class HRule : public QWidget
{
    Q_OBJECT
    // Persisted; default the empty text.
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit HRule(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    // Draws the rule.
    void Redraw();

    // A rule keeps the height of its caption: a crowded layout narrows it but never squeezes it
    // out of sight.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The caption label, sized to its text.
    QSize CaptionSize() const;

    QString m_caption;
};
