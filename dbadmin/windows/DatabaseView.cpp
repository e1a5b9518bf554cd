/*
 * Builds the database window's widgets and joins them to m_model, which holds the data and the
 * current choice. The constructor lays out the object tree, the table panes and the routine pane;
 * DoView then connects, fills the tree and shows the window. A click in the tree passes the node's
 * key to the model, after which ShowSelection copies the model's state into the visibility, titles
 * and texts of the panes. A refresh rebuilds the tree and ends with the same step. The lists and
 * the grid work directly on models reached through m_model.
 */
#include "dbadmin/windows/DatabaseView.h"

#include "controls/ComboBoxControl.h"
#include "dbadmin/windows/QorEditGrid.h"
#include "foundation/PlainText.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Hands the same widget back with its own type, so that making and naming it fit in one
// initializer.
template <typename Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QTableView* ReadOnlyView(QAbstractItemModel* model, const char* name)
{
    auto* view = Named(new QTableView, name);
    // setModel takes no ownership: the model stays with its owner.
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    return view;
}

QGroupBox* FrameAround(QWidget* content, const char* name)
{
    auto* frame = Named(new QGroupBox, name);
    auto* layout = new QVBoxLayout(frame);
    // The layout makes the content a child of the frame, so the two are deleted together.
    layout->addWidget(content);
    return frame;
}

QStyle::StandardPixmap PictureOf(int picture)
{
    switch (picture) {
    case DatabaseViewModel::DatabasePicture:
        return QStyle::SP_DriveHDIcon;
    case DatabaseViewModel::TablesPicture:
    case DatabaseViewModel::RoutinesPicture:
        return QStyle::SP_DirIcon;
    case DatabaseViewModel::RoutinePicture:
        return QStyle::SP_FileDialogContentsView;
    default:
        return QStyle::SP_FileIcon;
    }
}

} // namespace

DatabaseView::DatabaseView(OpenQuery openQuery, QWidget* parent)
    : QWidget(parent), m_openQuery(std::move(openQuery)), m_tree(Named(new QTreeWidget, "DBObjectList")),
      m_tableFrame(Named(new QWidget, "TableFrame")), m_condition(Named(new QComboBox, "TableEditCondition")),
      m_sprocFrame(Named(new QGroupBox, "SprocFrame")), m_sprocInfo(Named(PlainLabel(), "Info")),
      m_sprocDetail(Named(new QPlainTextEdit, "Detail"))
{
    // Closing deletes the window, so it must be made with new, and a plain pointer to it must not
    // be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 700);
    m_tree->setHeaderHidden(true);
    m_condition->setEditable(true);
    // The combo box must not add entered text to its list by itself; the condition history is
    // given this box, through m_conditionBox, in DoView.
    m_condition->setInsertPolicy(QComboBox::NoInsert);
    m_conditionBox = std::make_unique<ComboBoxControl>(*m_condition);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    m_sprocDetail->setFont(fixed);
    m_sprocDetail->setReadOnly(true);

    m_fieldsFrame = FrameAround(ReadOnlyView(&m_model.Fields().Detail(), "TableFieldViewer"), "FieldsFrame");
    m_indexesFrame = FrameAround(ReadOnlyView(&m_model.Indexes().Detail(), "TableIndexViewer"), "IndexesFrame");
    m_tableEditFrame = Named(new QGroupBox, "TableEditFrame");
    auto* records = new QVBoxLayout(m_tableEditFrame);
    auto* conditionRow = new QHBoxLayout;
    conditionRow->addWidget(Named(PlainLabel(QStringLiteral("Condition:")), "Label1"));
    conditionRow->addWidget(m_condition, 1);
    records->addLayout(conditionRow);
    auto* grid = new QorEditGrid(m_model.Records().Grid());
    grid->setObjectName(QStringLiteral("TableEditor"));
    records->addWidget(grid);

    auto* schema = new QHBoxLayout;
    // The stretch factors share the width 3 to 2 between fields and indexes, and below, the height
    // 1 to 2 between this row and the records.
    schema->addWidget(m_fieldsFrame, 3);
    schema->addWidget(m_indexesFrame, 2);
    auto* table = new QVBoxLayout(m_tableFrame);
    table->setContentsMargins(0, 0, 0, 0);
    table->addLayout(schema, 1);
    table->addWidget(m_tableEditFrame, 2);

    auto* sproc = new QVBoxLayout(m_sprocFrame);
    sproc->addWidget(m_sprocInfo);
    sproc->addWidget(m_sprocDetail);

    auto* launchQuery = Named(new QPushButton(QStringLiteral("Query")), "LaunchQuery");
    auto* launchScript = Named(new QPushButton(QStringLiteral("Script")), "LaunchScript");
    auto* refresh = Named(new QPushButton(QStringLiteral("Refresh")), "Refresh");
    refresh->setToolTip(QStringLiteral("Read the tables and routines again (F5)"));
    // The shortcut sits on an action of the window, not on the button, so F5 works wherever the
    // focus is inside this window.
    auto* refreshKey = new QAction(this);
    refreshKey->setShortcut(QKeySequence(Qt::Key_F5));
    refreshKey->setShortcutContext(Qt::WindowShortcut);
    addAction(refreshKey);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addStretch();
    buttons->addWidget(launchQuery);
    buttons->addWidget(launchScript);

    auto* panes = new QWidget;
    auto* right = new QVBoxLayout(panes);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(m_tableFrame, 1);
    right->addWidget(m_sprocFrame, 1);
    right->addLayout(buttons);
    auto* splitter = new QSplitter;
    splitter->addWidget(m_tree);
    splitter->addWidget(panes);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    // Both panes stay hidden until ShowSelection shows the one that fits the model's choice.
    m_tableFrame->hide();
    m_sprocFrame->hide();

    connect(m_tree, &QTreeWidget::itemClicked, this, &DatabaseView::OnNodeClicked);
    // lineEdit() gives null for a box that is not editable, so setEditable(true) has to come
    // before this connection.
    connect(m_condition->lineEdit(), &QLineEdit::returnPressed, this, &DatabaseView::OnConditionEntered);
    connect(refresh, &QPushButton::clicked, this, &DatabaseView::OnRefresh);
    connect(refreshKey, &QAction::triggered, this, &DatabaseView::OnRefresh);
    // The database and the script are fetched from the model at the click, not now, since nothing
    // is connected or chosen yet. Query passes an empty text, Script the current one.
    connect(launchQuery, &QPushButton::clicked, this, [this] { m_openQuery(m_model.Db(), QString()); });
    connect(launchScript, &QPushButton::clicked, this, [this] { m_openQuery(m_model.Db(), m_model.CurrentScript()); });
}

bool DatabaseView::DoView(const QString& connectionString)
{
    // After a failure the window is neither shown nor closed, so the delete on close does not
    // happen and disposal is left to its owner.
    if (!m_model.DoView(connectionString))
        return false;
    setWindowTitle(m_model.Caption());
    FillTree();
    m_model.ConditionHistory().SetCtl(m_conditionBox.get());
    show();
    return true;
}

void DatabaseView::closeEvent(QCloseEvent* event)
{
    // Commits a cell edit that is still open before the close is handled, since the window and its
    // grid are deleted afterwards.
    m_model.Records().Grid().CommitAnyChanges();
    QWidget::closeEvent(event);
}

void DatabaseView::OnRefresh()
{
    // The order matters: FillTree copies the nodes that the model has just read again, and
    // ShowSelection then shows what the model still has chosen.
    m_model.Refresh();
    FillTree();
    ShowSelection();
}

void DatabaseView::FillTree()
{
    // This deletes the old items, so no item pointer may be kept across a refresh; the key stored
    // in each item is what identifies its node.
    m_tree->clear();
    QHash<QString, QTreeWidgetItem*> items;
    for (const DatabaseViewModel::Node& node : m_model.Nodes()) {
        // Parents must come before their children in Nodes(): a key not yet in the hash gives
        // null, and the item would land at the top level.
        QTreeWidgetItem* parent = items.value(node.parentKey);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, node.text);
        item->setData(0, Qt::UserRole, node.key);
        item->setIcon(0, style()->standardIcon(PictureOf(node.picture)));
        items.insert(node.key, item);
    }
    if (m_tree->topLevelItemCount() > 0)
        m_tree->topLevelItem(0)->setExpanded(true);
}

void DatabaseView::OnNodeClicked(QTreeWidgetItem* item)
{
    m_model.NodeClicked(item->data(0, Qt::UserRole).toString());
    ShowSelection();
}

void DatabaseView::ShowSelection()
{
    const DatabaseViewModel::Shown shown = m_model.CurrentlyShown();
    // Visibility is set before the layout is activated, so that the grid has its real width by the
    // time SetWidths runs.
    m_tableFrame->setVisible(shown == DatabaseViewModel::Shown::Table);
    // The records were loaded while the grid may still have been hidden and without a width:
    // the horizontal bar is set up again for the width it has now.
    layout()->activate();
    m_model.Records().Grid().SetWidths();
    m_model.Records().Grid().Redraw();
    m_sprocFrame->setVisible(shown == DatabaseViewModel::Shown::Routine);
    // The texts of both panes are set, the hidden one included, so neither keeps those of an
    // earlier choice.
    m_fieldsFrame->setTitle(m_model.Fields().Caption());
    m_indexesFrame->setTitle(m_model.Indexes().Caption());
    m_tableEditFrame->setTitle(m_model.RecordsFrameCaption());
    m_sprocFrame->setTitle(m_model.Routine().Caption());
    m_sprocInfo->setText(m_model.Routine().Info());
    m_sprocDetail->setPlainText(m_model.Routine().Text());
}

void DatabaseView::OnConditionEntered()
{
    m_model.ConditionEntered(m_condition->currentText());
    // Read only after the model has handled the condition, so that the title matches the model's
    // new state.
    m_tableEditFrame->setTitle(m_model.RecordsFrameCaption());
}
