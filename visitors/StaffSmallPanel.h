// The staff tile: photo, name and the department and telephone line of a StaffSmallPanelModel,
// its own or one that an editor keeps for it.
#pragma once

#include "visitors/StaffSmallPanelModel.h"

#include <QWidget>

class QLabel;
class QorImageWidget;

class StaffSmallPanel : public QWidget
{
    Q_OBJECT

public:
    // Without a model the tile makes its own.
    explicit StaffSmallPanel(QWidget* parent = nullptr, std::shared_ptr<StaffSmallPanelModel> model = nullptr);
    ~StaffSmallPanel() override;

    StaffSmallPanelModel& Model() { return *m_model; }
    qint32 StaffId() const { return m_model->StaffId(); }
    void Load(std::shared_ptr<StaffData> staff) { m_model->Load(std::move(staff)); }
    void LoadFromId(qint32 id) { m_model->LoadFromId(id); }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Show();

    std::shared_ptr<StaffSmallPanelModel> m_model;
    QorImageWidget* m_img;
    QLabel* m_name;
    QLabel* m_dept;
};
