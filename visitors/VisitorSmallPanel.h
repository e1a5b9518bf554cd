// The visitor tile: photo, name, company and a check box, with the selected look. It shows a
// VisitorSmallPanelModel, its own or one that a visitor list keeps for it.
#pragma once

#include "visitors/VisitorSmallPanelModel.h"

#include <QWidget>

class BigCheckBox;
class QLabel;
class QorImageWidget;

class VisitorSmallPanel : public QWidget
{
    Q_OBJECT

public:
    // Without a model the tile makes its own.
    explicit VisitorSmallPanel(QWidget* parent = nullptr, std::shared_ptr<VisitorSmallPanelModel> model = nullptr);
    ~VisitorSmallPanel() override;

    VisitorSmallPanelModel& Model() { return *m_model; }
    qint32 VisitorId() const { return m_model->VisitorId(); }
    const std::shared_ptr<VisitorData>& Visitor() const { return m_model->Visitor(); }
    void Load(std::shared_ptr<VisitorData> visitor) { m_model->Load(std::move(visitor)); }
    void LoadFromId(qint32 id) { m_model->LoadFromId(id); }
    void Reload() { m_model->Reload(); }

    QSize sizeHint() const override;

signals:
    void VisitorClick(VisitorData& visitor);
    void VisitorDblClick(VisitorData& visitor);
    // The tile took the keyboard focus (a click gives it).
    void FocusGained();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void Show();
    void RaiseClick(bool doubleClick);

    std::shared_ptr<VisitorSmallPanelModel> m_model;
    QorImageWidget* m_img;
    QLabel* m_name;
    QLabel* m_company;
    BigCheckBox* m_selectThis;
};
