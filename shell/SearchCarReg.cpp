/*
 * Lays out a modal dialog in twips and ties its text box to a SearchCarRegModel, which does the
 * searching. The constructor hands that model the grid's own report model, so rows reach the
 * screen without passing through this class. Each edit goes to the model, and each resize asks it
 * for the grid size and button place.
 */
#include "shell/SearchCarReg.h"

#include "foundation/Twips.h"
#include "reports/LobbrixReport.h"
#include "visitors/LobbrixState.h"
#include "visitors/ReportedRoutine.h"

#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// The window's design places, in twips: the box and the grid at the left, the grid below the box.
constexpr qint32 Margin = 120;
// The box ends at 120 + 360 = 480 twips, which leaves 120 above the grid.
constexpr qint32 GridTop = 600;

} // namespace

SearchCarReg::SearchCarReg(QWidget* parent)
    : QDialog(parent), m_reg(new QLineEdit(this)), m_grid(new LobbrixReport(this)),
      m_done(new QPushButton(QStringLiteral("Done"), this))
{
    setObjectName(QStringLiteral("SearchCarReg"));
    setWindowTitle(QStringLiteral("Search for Car Registration"));
    m_reg->setObjectName(QStringLiteral("txtReg"));
    m_grid->setObjectName(QStringLiteral("CarRegReport"));
    m_done->setObjectName(QStringLiteral("Done"));
    m_reg->setGeometry(Twips::ToPixelsX(Margin), Twips::ToPixelsY(Margin), Twips::ToPixelsX(2000),
                       Twips::ToPixelsY(360));
    m_grid->move(Twips::ToPixelsX(Margin), Twips::ToPixelsY(GridTop));
    m_done->resize(Twips::ToPixelsX(840), Twips::ToPixelsY(360));
    m_model = std::make_unique<SearchCarRegModel>(m_grid->Model());
    const LobbrixState& state = LobbrixState::Program();
    m_model->Load(state.MemberOfStaffCaption, state.DepartmentCaption);
    connect(m_reg, &QLineEdit::textChanged, this, [this](const QString& text) { m_model->TextChanged(text); });
    // Hiding ends the exec() loop in DoModal but keeps the window, its text and its rows for
    // another call.
    connect(m_done, &QPushButton::clicked, this, &QDialog::hide);
    resize(Twips::ToPixelsX(11000), Twips::ToPixelsY(5000));
}

// m_model goes before the QDialog base deletes the child grid, so its reference to the grid's
// model does not outlive that grid.
SearchCarReg::~SearchCarReg() = default;

void SearchCarReg::DoModal()
{
    exec();
}

void SearchCarReg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ReportedRoutine::Run(QStringLiteral("Form_Resize"), [&] {
        const SearchCarRegModel::Placement placement =
            SearchCarRegModel::PlacementFor(qint32(Twips::FromPixelsX(width())), qint32(Twips::FromPixelsY(height())));
        // At the starting 11000 by 5000 twips the grid gets 10655 by 3815 and Done moves to 10040,
        // so its width of 840 ends 120 short of the right edge.
        m_grid->resize(Twips::ToPixelsX(placement.gridWidth), Twips::ToPixelsY(placement.gridHeight));
        m_done->move(Twips::ToPixelsX(placement.doneLeft), Twips::ToPixelsY(Margin));
    });
}
