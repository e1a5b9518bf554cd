// The program's list-and-report control: the report picture with its scroll bars and the
// loading and sorting panels, over a LobbrixReportModel that holds every decision. The control
// shows what the model holds and copies the user's mouse, keys, scrolling and Cancel clicks into
// it; hosts set it up and load it through the members below and handle the events that its
// model raises (RecordSelected, RecordDoubleClick, RecordRightClick, RecordLoaded, ColumnClicked).
#pragma once

#include "reports/LobbrixReportModel.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QScrollBar;

class LobbrixReport : public QWidget
{
    Q_OBJECT

public:
    explicit LobbrixReport(QWidget* parent = nullptr);
    ~LobbrixReport() override;

    LobbrixReportModel& Model() { return *m_model; }

    void Init(const QString& SprocName, const QString& PrimaryKey, const QString& TimeField = QString())
    {
        m_model->Init(SprocName, PrimaryKey, TimeField);
    }
    void SetSproc(const QString& SprocName) { m_model->SetSproc(SprocName); }
    void SetQuery(const DBQuery& AQuery) { m_model->SetQuery(AQuery); }
    void AddColumn(const QString& sFieldName, const QString& sFormattedFieldname, const QString& sDisplayName,
                   qint32 lWidth, qint16 iFieldType, bool bCompareOnValue, qint16 iAlignment, bool bVisible = true)
    {
        m_model->AddColumn(sFieldName, sFormattedFieldname, sDisplayName, lWidth, iFieldType, bCompareOnValue,
                           iAlignment, bVisible);
    }
    void AddTimeRange(const QString& StartDateCode, const QString& EndDateCode, qint32 ForeColour,
                      qint32 BackColour = LobbrixReportModel::DefaultBackColour)
    {
        m_model->AddTimeRange(StartDateCode, EndDateCode, ForeColour, BackColour);
    }
    void Repaint() { m_model->Repaint(); }
    void RefreshReport() { m_model->RefreshReport(); }
    void UpdateAll(bool PreserveCurrentRow = false) { m_model->UpdateAll(PreserveCurrentRow); }
    void HideCurrentRecord() { m_model->HideCurrentRecord(); }
    void HScroll(std::optional<qint32> Value = std::nullopt) { m_model->HScroll(Value); }
    void VScroll(std::optional<qint32> Value = std::nullopt) { m_model->VScroll(Value); }
    std::optional<LobbrixReportModel::RowPosition> FindRowPosition(const ReportRow& row) const
    {
        return m_model->FindRowPosition(row);
    }
    void SortOn(const ReportFieldInfo& col) { m_model->SortOn(col); }
    qint32 RowCount() const { return m_model->RowCount(); }
    QString SectionName() const { return m_model->SectionName(); }
    void SetSectionName(const QString& name) { m_model->SetSectionName(name); }
    void PrintReport(const ReportPrinterSettings& Settings) const { m_model->PrintReport(Settings); }
    qint32 SelectedIndex() const { return m_model->SelectedIndex(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    class Picture;

    void ShowScrollBars();
    void ShowPanels();
    // Places the bars along the bottom and right edges and the picture in the rest.
    void LayOut();
    QPointF TwipsAt(const QPointF& pixels) const;

    LobbrixReportModel* m_model;
    Picture* m_picture;
    QScrollBar* m_hScr;
    QScrollBar* m_vScr;
    QGroupBox* m_loadFrame;
    QLabel* m_loadCount;
    QGroupBox* m_sortFrame;
    QLabel* m_sortCount;
    bool m_afterDoubleClick = false;
};
