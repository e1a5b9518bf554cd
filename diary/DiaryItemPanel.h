// The tile of one diary entry: its title, time span and description painted over a bitmap chosen
// by the entry's priority, clipped to a rounded rectangle 10 pixels inside its left and right
// edges, with the hover bitmap while the pointer is over it. It paints its texts itself, so the
// pointer moving over them is still over the tile: one MouseOver on entering, one MouseOut on
// leaving. Geometry that hosts ask for is in twips.
#pragma once

#include "diary/DiaryItemDetails.h"

#include <QImage>
#include <QWidget>
#include <array>

class DiaryItemPanelControlBox;

class DiaryItemPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LabelHeight = 255;

    explicit DiaryItemPanel(QWidget* parent = nullptr);

    // Shows the entry with the bitmaps <prefix><priority>.bmp and <hoverPrefix><priority>.bmp
    // ("p" and "ph" when empty).
    void Init(const DiaryItemDetails& entry, const QString& prefix = QString(), const QString& hoverPrefix = QString());
    void InitById(qint32 id);
    // Deletes the entry from the database; the tile stays. Throws LbxError on failure.
    void Delete();
    void Redraw();
    bool Save();
    bool HeightHasChanged();

    // 0: title, time span and description; otherwise the title only.
    qint32 ItemDisplay = 0;
    // In twips.
    int ItemHeight() const;
    int ItemWidth() const;
    const DiaryItemDetails& diaryItem() const { return m_entry; }
    DiaryItemDetails& diaryItem() { return m_entry; }
    QString Title() const { return m_entry.Title; }
    void SetTitle(const QString& title);
    QString Description() const { return m_entry.Description; }
    void SetDescription(const QString& description);
    // Takes effect at the next Init.
    qint32 Priority() const { return m_entry.Priority; }
    void SetPriority(qint32 priority) { m_entry.Priority = priority; }
    // 0 before Init, 1 normal, 2 hover.
    int State() const { return m_state; }
    // The names of the two bitmaps of the last Init.
    QString PictureName(int state) const { return m_pictureNames.at(std::size_t(state)); }

signals:
    void Click();
    void DblClick();
    void MouseOver(double x, double y);
    void MouseOut();
    void KeyUp(int key, int shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    double Dpi() const;
    // The description's height in twips at the tile's width.
    int DescriptionHeight() const;
    QFont LabelFont() const;
    void SetState(int state);
    QRegion Region() const;

    DiaryItemDetails m_entry;
    std::array<QImage, 3> m_pictures;
    std::array<QString, 3> m_pictureNames;
    int m_state = 0;
    bool m_hovering = false;
    int m_rememberedHeight = 0;
    DiaryItemPanelControlBox* m_controlBox;
};
