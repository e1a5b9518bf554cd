// What a visitor tile shows: the visitor's name, company and photo, the selected look and the
// check box. Every show re-reads the visitor from the database, so a tile shown again after an
// edit shows the edit. The visitor is shared with whoever handed it over.
#pragma once

#include "database/VisitorData.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPalette;

class VisitorSmallPanelModel
{
public:
    struct Colours
    {
        QColor background;
        QColor name;
        QColor company;
    };

    // The id of the visitor shown; 0 while the tile is empty.
    qint32 VisitorId() const { return m_visitor ? m_visitor->VisitorId : 0; }
    // The visitor shown; null until loaded.
    const std::shared_ptr<VisitorData>& Visitor() const { return m_visitor; }
    void Load(std::shared_ptr<VisitorData> visitor);
    // A new record loaded with that id, whatever the load leaves in it when there is no row.
    void LoadFromId(qint32 id);
    void Reload();

    bool Selected() const { return m_selected; }
    void SetSelected(bool selected);
    bool ShowCheck() const { return m_showCheck; }
    void SetShowCheck(bool show);
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);

    // "Visitor Name" and "Company" until the first load.
    const QString& NameCaption() const { return m_name; }
    const QString& CompanyCaption() const { return m_company; }
    // The stored photo of the last show; nothing before the first load or without a photo.
    const std::optional<QByteArray>& Photo() const { return m_photo; }
    bool Loaded() const { return m_visitor != nullptr; }

    // The background and text colours of the selected look from the system colours.
    Colours Look(const QPalette& palette) const;

    // Told after every change of what the tile shows.
    void SetChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    // A label's new width when the tile is resized: the tile's width less the label's left edge
    // when that is above 30 units, else the width it had.
    static int LabelWidth(int tileWidth, int labelLeft, int currentWidth);

private:
    void Show();
    void Changed() const;

    std::shared_ptr<VisitorData> m_visitor;
    QString m_name = QStringLiteral("Visitor Name");
    QString m_company = QStringLiteral("Company");
    std::optional<QByteArray> m_photo;
    bool m_selected = false;
    bool m_showCheck = true;
    bool m_checked = false;
    std::function<void()> m_changed;
};
