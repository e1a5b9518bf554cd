// A label as a status sink: a window hands it to a long job so that the job's status texts show
// in that label (the connection window's count of script batches run).
#pragma once

#include "foundation/StatusSink.h"

#include <QPointer>

class QLabel;

class LabelStatus final : public StatusSink
{
public:
    explicit LabelStatus(QLabel* label);

    void SetStatus(const QString& text) override;
    // The value followed by "%".
    void SetStatusPercent(double percent) override;
    void SetVisible(bool visible) override;
    // Hides the label; it belongs to its window.
    void Unload() override;

private:
    QPointer<QLabel> m_label;
};
