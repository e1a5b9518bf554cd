// The new-design window ("New Card Design"): the templates of the templates folder, after
// "(None)" for an empty design, and the main properties of the one selected.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class NewCardModel
{
public:
    struct Row
    {
        QString name;
        QString value;
    };

    // Lists the folder's ".bnl" files (in any letter case) by name and selects "Normal" when
    // there is one, else "(None)".
    explicit NewCardModel(const QString& templatesFolder);

    // "(None)" first, then each template's file name without its extension.
    QStringList Entries() const;
    int Selected() const { return m_selected; }
    // Shows the entry's properties: the built-in ones for "(None)", a template's as it loads; a
    // template that does not load leaves the rows as they were.
    void Select(int entry);
    // The selected entry's name.
    QString FrameCaption() const;
    // "Width", "Height", "2 Sided", "Front Orientation", "Back Orientation", "Notes".
    const std::vector<Row>& Rows() const { return m_rows; }

    // Empty when cancelled, "." for "(None)", else the chosen template file's path.
    QString Result(bool confirmed) const;

private:
    struct Template
    {
        QString name;
        QString path;
    };
    void Show(double width, double height, bool twoSided, bool frontLandscape, bool backLandscape,
              const QString& notes);

    std::vector<Template> m_templates;
    std::vector<Row> m_rows;
    int m_selected = 0;
};
