// The visitor picture strip: a VisitorImgStripModel's photos in a row between a left and a right
// arrow button. The model places everything in twips; the strip converts to pixels.
#pragma once

#include "visitors/VisitorImgStripModel.h"

#include <QWidget>
#include <vector>

class QorImageWidget;
class RButton;

class VisitorImgStrip : public QWidget
{
    Q_OBJECT

public:
    explicit VisitorImgStrip(QWidget* parent = nullptr);
    ~VisitorImgStrip() override;

    VisitorImgStripModel& Model() { return m_model; }
    void SetVisitors(const RVisitorList& visitors) { m_model.SetVisitors(visitors); }
    void Reload() { m_model.Reload(); }
    // The photo element of a list position (from 1).
    QorImageWidget* PhotoWidget(int index) const { return m_photos.at(index - 1); }

signals:
    void VisitorSelected(VisitorData& visitor);
    void VisitorDblClick(VisitorData& visitor);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SyncPhotos();
    void ShowPlaces();

    VisitorImgStripModel m_model;
    RButton* m_navLeft;
    RButton* m_navRight;
    std::vector<QorImageWidget*> m_photos;
};
