/*
 * Lists the design templates of one folder and shows the main properties of the selected one. The
 * constructor gathers the files, lays out blank rows and makes the first selection; each later
 * Select loads the chosen file afresh to fill the rows. Entry 0 stands for the empty design, so
 * entry n belongs to template n - 1, a shift that Select, Result and the constructor all apply.
 */
#include "designer/dialogs/NewCardModel.h"

#include "designer/canvas/DrawingHelpers.h"
#include "layout/BrlDummyDefs.h"
#include "layout/Layout.h"

#include <QDir>
#include <algorithm>

namespace {

const QString None = QStringLiteral("(None)");
// Layouts and templates saved as such are both offered.
const QStringList Extensions{QStringLiteral(".bnl"), QStringLiteral(".bnt")};

} // namespace

NewCardModel::NewCardModel(const QString& templatesFolder)
{
    const QDir folder(templatesFolder);
    // QDir takes an empty path for the current directory, so the empty name is ruled out
    // separately.
    if (!templatesFolder.isEmpty() && folder.exists()) {
        for (const QFileInfo& file :
             folder.entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase)) {
            const QString name = file.fileName();
            for (const QString& extension : Extensions) {
                // The size test drops a file named just ".bnl", which would give an empty entry.
                // "Normal.BNL" is listed as "Normal".
                if (name.size() > extension.size() && name.endsWith(extension, Qt::CaseInsensitive))
                    m_templates.push_back({name.left(name.size() - extension.size()), file.absoluteFilePath()});
            }
        }
    }
    // Blank rows come first so that the names are there even if the template selected below does
    // not load.
    for (const char* name : {"Width", "Height", "2 Sided", "Front Orientation", "Back Orientation", "Notes"})
        m_rows.push_back({QString::fromLatin1(name), QString()});
    // The match is by exact case, so a "normal" is not preselected. The added 1 skips "(None)",
    // which is also the choice when nothing matches.
    const auto normal = std::find_if(m_templates.begin(), m_templates.end(),
                                     [](const Template& t) { return t.name == QLatin1String("Normal"); });
    Select(normal == m_templates.end() ? 0 : static_cast<int>(normal - m_templates.begin()) + 1);
}

QStringList NewCardModel::Entries() const
{
    QStringList entries{None};
    for (const Template& t : m_templates)
        entries.append(t.name);
    return entries;
}

QString NewCardModel::FrameCaption() const
{
    return Entries().at(m_selected);
}

void NewCardModel::Show(double width, double height, bool twoSided, bool frontLandscape, bool backLandscape,
                        const QString& notes)
{
    m_rows = {{QStringLiteral("Width"), DrawingHelpers::FormatLength(width)},
              {QStringLiteral("Height"), DrawingHelpers::FormatLength(height)},
              {QStringLiteral("2 Sided"), twoSided ? QStringLiteral("Yes") : QStringLiteral("No")},
              {QStringLiteral("Front Orientation"), BrlDummyDefs::OrientationName(frontLandscape)},
              {QStringLiteral("Back Orientation"), BrlDummyDefs::OrientationName(backLandscape)},
              {QStringLiteral("Notes"), notes}};
}

void NewCardModel::Select(int entry)
{
    // An entry equal to the number of templates is valid, because "(None)" takes position 0.
    if (entry < 0 || entry > static_cast<int>(m_templates.size()))
        return;
    // Set before loading, so a template that fails to load is still the selected entry and its
    // path is what Result gives.
    m_selected = entry;
    if (entry == 0) {
        Show(85.6, 53.98, false, true, true, QStringLiteral("Standard Card"));
        return;
    }
    Layout layout;
    if (!layout.LoadFrom(m_templates.at(entry - 1).path))
        return;
    Show(layout.Width(), layout.Height(), layout.Sides() >= 2, layout.Orientation(1), layout.Orientation(2),
         layout.Comments());
}

QString NewCardModel::Result(bool confirmed) const
{
    if (!confirmed)
        return QString();
    // The "." keeps a confirmed empty design apart from a cancelled window, which gives an empty
    // string.
    return m_selected == 0 ? QStringLiteral(".") : m_templates.at(m_selected - 1).path;
}
