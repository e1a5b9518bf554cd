/*
 * Runs SQL typed by the administrator, or a script file, through its model and shows the results
 * in a table. DoModeless hands the model a connection and must come before a run; the Run button
 * and F5 both end in RunIt. A run is started in the model, whose callback on ending calls
 * ShowRunState to set the Cancel button and the caption again.
 */
#include "dbadmin/windows/QueryView.h"

#include "foundation/PlainText.h"
#include "controls/RButton.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace {

template <typename Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The owner only lends its style for the icon. The button starts without a parent and gets one
// when its layout is put into the window's.
RButton* PictureButton(QStyle::StandardPixmap picture, const QString& tip, const char* name, QWidget* owner)
{
    auto* button = Named(new RButton(nullptr, RButton::Build::AdministrationTool), name);
    button->SetPicture(owner->style()->standardIcon(picture).pixmap(24, 24));
    button->setToolTip(tip);
    return button;
}

// Shows a NULL grey and slanted, unlike any text.
class NullShowingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills font and palette from the index, so it has to come first; it could
        // otherwise overwrite the changes for a NULL.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(TextTableModel::NullRole).toBool()) {
            option->font.setItalic(true);
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Disabled, QPalette::Text));
        }
    }
};

} // namespace

QueryView::QueryView(QWidget* parent)
    : QWidget(parent), m_chooseFile([](QWidget* owner) { return QFileDialog::getOpenFileName(owner); }),
      m_query(Named(new QPlainTextEdit, "Query")), m_resultsFrame(Named(new QGroupBox, "ResultsFrame")),
      m_results(Named(new QTableView, "Results")), m_cancel(Named(new QPushButton(QStringLiteral("Cancel")), "Cancel")),
      m_rowLimit(Named(new QSpinBox, "RowLimit"))
{
    resize(900, 600);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    m_query->setFont(fixed);
    m_results->setModel(&m_model.Results());
    // The view does not take over its delegate, so the table is made its parent to have it
    // deleted.
    m_results->setItemDelegate(new NullShowingDelegate(m_results));
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* runQuery = PictureButton(QStyle::SP_MediaPlay, QStringLiteral("Run Query"), "RunQuery", this);
    auto* runScript = PictureButton(QStyle::SP_DialogOpenButton, QStringLiteral("Run Script Query"), "RunScript", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(runQuery);
    buttons->addWidget(runScript);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    // The most rows a run shows; the administrator can raise it for a larger result.
    m_rowLimit->setRange(1, 100000000);
    m_rowLimit->setSingleStep(10000);
    // Set after the range, since a spin box starts with a maximum of 99 and would clamp the value,
    // and before the connect below, so that the model's own limit is not written back to it.
    m_rowLimit->setValue(int(m_model.RowLimit()));
    m_rowLimit->setGroupSeparatorShown(true);
    buttons->addWidget(PlainLabel(QStringLiteral("Row limit:")));
    buttons->addWidget(m_rowLimit);
    m_cancel->setEnabled(false);
    auto* results = new QVBoxLayout(m_resultsFrame);
    results->addWidget(m_results);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_query, 1);
    layout->addWidget(m_resultsFrame, 2);

    // The window sees F5 before the text box and the grid do.
    for (QWidget* watched : std::initializer_list<QWidget*>{m_query, m_results, this})
        watched->installEventFilter(this);
    connect(runQuery, &RButton::Click, this, &QueryView::RunIt);
    connect(runScript, &RButton::Click, this, &QueryView::OnRunScript);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_model.Cancel(); });
    connect(m_rowLimit, &QSpinBox::valueChanged, this, [this](int limit) { m_model.SetRowLimit(limit); });
    m_model.SetOnEnded([this] { ShowRunState(); });
}

// The model gets the connection before its caption is read. raise and activateWindow bring the
// window forward when it was already open behind others.
void QueryView::DoModeless(std::shared_ptr<SQLServerConnection> db, const QString& text)
{
    m_model.DoModeless(std::move(db));
    setWindowTitle(m_model.Caption());
    m_query->setPlainText(text);
    show();
    raise();
    activateWindow();
}

void QueryView::RunIt()
{
    // Taken through the fragment because selectedText would give paragraph separators (U+2029) in
    // place of line breaks. With nothing selected the whole text is run.
    const QString selected = m_query->textCursor().selection().toPlainText();
    m_model.Start(selected.isEmpty() ? m_query->toPlainText() : selected);
    ShowRunState();
}

void QueryView::ShowRunState()
{
    m_cancel->setEnabled(m_model.Running());
    m_resultsFrame->setTitle(m_model.ResultsCaption());
}

// F5 runs on release, and the press is swallowed too. A held key sends repeated releases marked as
// auto-repeat; these are skipped, so one long press makes one run. Returning true also keeps the
// key from travelling on to the window, which is watched as well, and running twice. With Shift,
// Ctrl or Alt the key passes through.
bool QueryView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F5 &&
            !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
                RunIt();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A cancelled choice gives an empty path and runs nothing.
void QueryView::OnRunScript()
{
    const QString path = m_chooseFile(this);
    if (!path.isEmpty())
        m_model.RunScriptFile(path);
    ShowRunState();
}
