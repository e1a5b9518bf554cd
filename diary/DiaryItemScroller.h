// The diary ticker: the entries of one date one at a time under a themed heading that counts
// them, turning to the next every TickerInterval milliseconds while the model lets it. A double
// click on the control adds an entry for its date, on the shown tile edits that entry. The
// pointer's first move over the control stops the turning until it leaves the control.
#pragma once

#include "diary/DiaryItemScrollerModel.h"

#include <QTimer>
#include <QWidget>
#include <vector>

class DiaryItemPanel;

class DiaryItemScroller : public QWidget
{
    Q_OBJECT

public:
    explicit DiaryItemScroller(QWidget* parent = nullptr);

    DiaryItemScrollerModel& Model() { return m_model; }
    const QTimer& Timer() const { return m_timer; }

    qint32 TickerInterval() const { return m_model.TickerInterval; }
    void SetTickerInterval(qint32 milliseconds) { m_model.TickerInterval = milliseconds; }
    qint32 BackColor() const { return m_model.BackColor; }
    void SetBackColor(qint32 colour);
    bool ReadOnly() const { return m_model.ReadOnly; }
    void SetReadOnly(bool readOnly) { m_model.ReadOnly = readOnly; }
    qint16 ContainerIndex() const { return m_model.ContainerIndex(); }
    void SetIsSelected(bool selected);
    QDateTime GetDate() const { return m_model.GetDate(); }
    qint32 DisplayHeader() const { return m_model.DisplayHeader; }
    void SetDisplayHeader(qint32 flags) { m_model.DisplayHeader = flags; }
    bool ShowDay() const { return m_model.ShowDay; }
    void SetShowDay(bool show) { m_model.ShowDay = show; }

    // Adds an entry for the date through the entry dialog; True (with the entry) when stored.
    bool NewEntry(const QDateTime& date, DiaryItemDetails* added = nullptr);
    // Twips.
    int HeaderHeight() const;
    // Throws LbxError when the database fails.
    void LoadByDate(const QDateTime& date, qint16 month, qint16 containerIndex = 0);
    void LoadAll();
    // Keeps the theme object itself and redraws.
    void ApplyTheme(std::shared_ptr<DiaryTheme> theme);
    int Count() const { return m_model.Count(); }
    void Add(const DiaryItemDetails& entry, bool quiet = false);
    void AddById(qint32 id);
    void Redraw();
    void Clear();
    DiaryItemPanel* SelectedDiaryItem();
    DiaryItemPanel* Tile(int index) { return m_tiles.at(std::size_t(index)); }
    int ItemHeight() const;
    int ItemWidth() const;

public slots:
    // The timer's turn; tests call it instead of waiting.
    void Tick();

signals:
    void DiarySelected(DiaryItemPanel* panel, double x, double y);
    void DataHasChanged(const DiaryItemDetails& entry);
    void ItemDeleted();
    void Click();
    void KeyUp(int key, int shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    double Dpi() const { return logicalDpiY(); }
    void SetTimer();
    void EditTile(DiaryItemPanel* tile);
    DiaryItemPanel* MakeTile();

    DiaryItemScrollerModel m_model;
    std::vector<DiaryItemPanel*> m_tiles;
    QTimer m_timer;
    DiaryItemScrollerModel::Layout m_layout;
};
