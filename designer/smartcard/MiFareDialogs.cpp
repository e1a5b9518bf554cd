/*
 * Builds and runs the modal dialogs for MiFare data runs, sector keys, the MAD directory, the
 * password and the block list. Each function puts a model object on the stack, ties the controls
 * to its fields by reference and runs the dialog; the editing ones call the model's Store once the
 * dialog is accepted. The rules for the entries live in the models, and a FormDialog consults them
 * through its okay function before it closes. BlockSetup is the hub: a double click on a table row
 * opens one of the other editors, reports the outcome to its model and refreshes the table.
 */
#include "designer/smartcard/MiFareDialogs.h"

#include "designer/smartcard/MiFareModels.h"
#include "foundation/PlainText.h"
#include "foundation/DialogFocus.h"
#include "foundation/RUtilsMessages.h"
#include "layout/MiFareSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>
#include <tuple>

namespace {

// A dialog with a form and the buttons OK (Okay) and Cancel; OK closes only when okay answers True.
class FormDialog : public QDialog
{
public:
    // cancelName is the object name of the Cancel button, not its caption. The constructor finds
    // the button again by that name to connect it, so the name must differ from Okay.
    FormDialog(const QString& caption, QWidget* parent, const QString& cancelName = QStringLiteral("Cancel"))
        : QDialog(parent)
    {
        setWindowTitle(caption);
        setModal(true);
        auto* layout = new QVBoxLayout(this);
        m_form = new QFormLayout;
        layout->addLayout(m_form);
        m_buttons = new QHBoxLayout;
        m_buttons->addStretch();
        m_okay = AddButton(QStringLiteral("Okay"), QStringLiteral("OK"));
        AddButton(cancelName, QStringLiteral("Cancel"));
        layout->addLayout(m_buttons);
        // The okay function is looked up at each click, so callers can set it after construction.
        // With none set, OK simply accepts.
        connect(m_okay, &QPushButton::clicked, this, [this] {
            if (!okay || okay())
                accept();
        });
        connect(findChild<QPushButton*>(cancelName), &QPushButton::clicked, this, &QDialog::reject);
    }

    // Buttons are appended on the right, so those added by callers stand after Cancel.
    // Auto-default is off because QDialog would otherwise let Enter in a text box press a button.
    QPushButton* AddButton(const QString& name, const QString& caption)
    {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        m_buttons->addWidget(button);
        return button;
    }
    // Returns the widget with its own type, so a caller can create, place and connect it in one
    // expression. The form's parent takes ownership. An empty caption creates no label, and the
    // widget sits alone in the field column.
    template <typename Widget> Widget* Row(const QString& caption, Widget* widget, const QString& name)
    {
        widget->setObjectName(name);
        m_form->addRow(caption, widget);
        return widget;
    }
    // A framed group of rows, each a caption (none: the widget alone), a widget and its name.
    QFormLayout* Frame(const QString& title, std::initializer_list<std::tuple<QString, QWidget*, QString>> rows)
    {
        // The labels of these rows belong to the inner form, not to m_form. That is why the inner
        // form is returned: labelForField has to be asked on it.
        auto* frame = new QGroupBox(title);
        auto* form = new QFormLayout(frame);
        for (const auto& [caption, widget, name] : rows) {
            widget->setObjectName(name);
            if (caption.isEmpty())
                form->addRow(widget);
            else
                form->addRow(caption, widget);
        }
        m_form->addRow(frame);
        return form;
    }
    QFormLayout* Form() const { return m_form; }
    QPushButton* Okay() const { return m_okay; }

    // Asked at each click on OK; false keeps the dialog open with its entries as they are. Code
    // that calls accept() itself, as Delete in EditRun does, bypasses it.
    std::function<bool()> okay;

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        DialogFocus::FocusFirstInput(*this);
    }

private:
    QFormLayout* m_form;
    QHBoxLayout* m_buttons;
    QPushButton* m_okay;
};

// The common end of an OK check: the refusal's box, or the warning's question (Yes keeps).
bool Takes(const QString& refusal, const QString& title, bool errorBox, const QString& warning = QString())
{
    // A refusal ends the check at once, so the warning's question is put only for entries that are
    // otherwise accepted. With both texts empty the answer is true and no box appears.
    if (!refusal.isEmpty()) {
        if (errorBox)
            RUtils::ShowError(refusal, title);
        else
            RUtils::ShowInfo(refusal, title);
        return false;
    }
    return warning.isEmpty() || RUtils::AskYesNo(warning, QStringLiteral("Question"));
}

// Made without a parent; the form it is added to takes ownership. The selection is set before
// callers connect to the list, so filling it does not write back to the model.
QComboBox* List(const QStringList& entries, int selected)
{
    auto* list = new QComboBox;
    list->addItems(entries);
    list->setCurrentIndex(selected);
    return list;
}

// A key box: fixed pitch, at most 12 characters, only 0-9 and A-F (upper case), typed or pasted.
QLineEdit* KeyBox(const QString& key, QString& target)
{
    // The target is held by reference and must outlive the box; callers pass a field of a model
    // declared before the dialog.
    auto* box = new QLineEdit(key);
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box->setMaxLength(12);
    // textEdited reports the user's edits but not setText, so the correction below does not call
    // this handler again, and filling the box from the model does not write to it.
    QObject::connect(box, &QLineEdit::textEdited, box, [box, &target](const QString& typed) {
        const QString key = MiFareKeyText::Filtered(typed);
        if (key != typed) {
            // setText moves the cursor to the end, so the place is worked out first, less the
            // characters dropped. With A1G2 and the cursor after G, typed has 4 characters and key
            // 3, so the cursor goes from 3 to 2, between 1 and 2. The lower bound of 0 covers more
            // characters being dropped than stand before the cursor.
            const int cursor = box->cursorPosition() - static_cast<int>(typed.size() - key.size());
            box->setText(key);
            box->setCursorPosition(std::max(0, cursor));
        }
        target = key;
    });
    return box;
}

// Unlike KeyBox this listens to textChanged, so setText from a refresh also reaches the target; it
// then writes back the text it was given. The default of 32767 is QLineEdit's own limit.
QLineEdit* TextBox(const QString& text, QString& target, int maxLength = 32767)
{
    auto* box = new QLineEdit(text);
    box->setMaxLength(maxLength);
    QObject::connect(box, &QLineEdit::textChanged, box, [&target](const QString& typed) { target = typed; });
    return box;
}

// The state is set before the connection is made, so the target is first written when the box is
// toggled. The target must outlive the box.
QCheckBox* Check(const QString& caption, bool checked, bool& target)
{
    auto* box = new QCheckBox(caption);
    box->setChecked(checked);
    QObject::connect(box, &QCheckBox::toggled, box, [&target](bool on) { target = on; });
    return box;
}

// Drops the characters the filter refuses as they are typed.
class CharacterFilter : public QObject
{
public:
    CharacterFilter(QObject* parent, std::function<bool(QChar)> refuses) : QObject(parent), m_refuses(refuses) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Keys such as the arrows carry no text and pass through. Backspace arrives as a single
        // control character, so the predicate is asked about it too and must let it pass.
        // Returning true swallows the key before the box sees it.
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            if (typed.size() == 1 && m_refuses(typed.at(0)))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QChar)> m_refuses;
};

// Shows a dialog with a Defaults button (SetDefaults) over a model with defaults, checks and a
// warning; True when it closed by OK with the entries taken.
template <typename Model>
bool RunWithDefaults(FormDialog& dialog, Model& model, const std::function<void()>& show, bool errorBox)
{
    QPushButton* defaults = dialog.AddButton(QStringLiteral("SetDefaults"), QStringLiteral("Defaults"));
    // The defaults go into the model first and show then copies them to the controls. Nothing is
    // stored at this point, so Cancel still discards them.
    QObject::connect(defaults, &QPushButton::clicked, &dialog, [&model, show] {
        model.SetDefaults();
        show();
    });
    // This first call sets the starting values and which controls can be used, before the dialog
    // appears.
    show();
    // Check and Warning are both evaluated at each click, in no fixed order, even when Check
    // refuses. Neither may rely on the other having run.
    dialog.okay = [&model, errorBox] { return Takes(model.Check(), Model::CheckTitle(), errorBox, model.Warning()); };
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

namespace MiFareDialogs {

// Edits a copy in the model and writes to run only on acceptance. A true answer covers both OK and
// Delete, and false leaves run untouched.
bool EditRun(MiFareEncodingRun& run, bool madInUse, QWidget* parent)
{
    MiFareRunSetupModel model(run, madInUse);
    FormDialog dialog(MiFareRunSetupModel::Caption(), parent);
    dialog.setObjectName(QStringLiteral("MiFareRunSetup"));
    auto* block = dialog.Row(QStringLiteral("Data Block:"), List(MiFareRunSetupModel::BlockEntries(), model.block),
                             QStringLiteral("StartOfEncoding"));
    auto* offset =
        dialog.Row(QStringLiteral("Offset in Block:"), List(MiFareRunSetupModel::OffsetEntries(), model.offset),
                   QStringLiteral("OffsetToEncoding"));
    auto* length = dialog.Row(QStringLiteral("Data Length:"),
                              TextBox(model.length, model.length, MiFareRunSetupModel::LengthBoxMax),
                              QStringLiteral("DataLength"));
    // The filter is a child of the box it watches, so both are destroyed together.
    length->installEventFilter(new CharacterFilter(length, &MiFareRunSetupModel::RefusesLengthCharacter));
    dialog.Row(QStringLiteral("Data:"), TextBox(model.data, model.data), QStringLiteral("DataExpression"));
    auto* layout = dialog.Row(QStringLiteral("Layout"), List(MiFareRunSetupModel::LayoutEntries(), model.format),
                              QStringLiteral("DataLayout"));
    // The model keeps the list positions themselves, so the order of the entries carries meaning
    // and must match what the model expects. The same holds for offset and layout.
    QObject::connect(block, &QComboBox::currentIndexChanged, &dialog, [&model](int n) { model.block = n; });
    QObject::connect(offset, &QComboBox::currentIndexChanged, &dialog, [&model](int n) { model.offset = n; });
    QObject::connect(layout, &QComboBox::currentIndexChanged, &dialog, [&model](int n) { model.format = n; });

    QPushButton* remove = dialog.AddButton(QStringLiteral("DeleteEntry"), QStringLiteral("Delete"));
    remove->setToolTip(QStringLiteral("Delete this data placement"));
    // Delete accepts the dialog directly, without the OK check, so a run with entries that would
    // be refused can still be deleted. The deletion then reaches the caller's run through the
    // Store below, like any other edit.
    QObject::connect(remove, &QPushButton::clicked, &dialog, [&] {
        if (model.DeleteAsks() && !RUtils::AskYesNo(MiFareRunSetupModel::DeleteQuestion(), QStringLiteral("Question")))
            return;
        model.Delete();
        dialog.accept();
    });
    dialog.okay = [&model] { return Takes(model.Check(), MiFareRunSetupModel::CheckTitle(), false); };
    if (dialog.exec() != QDialog::Accepted)
        return false;
    model.Store(run);
    return true;
}

bool EditKeys(MiFareKeySettings& keys, QWidget* parent)
{
    MiFareKeySetupModel model(keys);
    FormDialog dialog(model.Caption(), parent, QStringLiteral("Command3"));
    dialog.setObjectName(QStringLiteral("MiFareKeySetupFrm"));
    auto* keyA = KeyBox(model.keyA, model.keyA);
    auto* keyB = KeyBox(model.keyB, model.keyB);
    dialog.Frame(QStringLiteral("Sector Keys"), {{QStringLiteral("Key A:"), keyA, QStringLiteral("KeyA")},
                                                 {QStringLiteral("Key B:"), keyB, QStringLiteral("KeyB")}});

    // Position 0 stands for key A and position 1 for key B. The inner handler captures isA by
    // reference, which refers to the model's field itself and so stays valid after KeyChoice has
    // returned.
    auto KeyChoice = [&](const QString& caption, const QString& name, bool& isA) {
        auto* list = dialog.Row(caption, List(MiFareKeySetupModel::KeyEntries(), isA ? 0 : 1), name);
        QObject::connect(list, &QComboBox::currentIndexChanged, &dialog, [&isA](int n) { isA = n == 0; });
        return list;
    };
    QComboBox* readKey = KeyChoice(QStringLiteral("For Reading Use:"), QStringLiteral("ReadKey"), model.readKeyIsA);
    QComboBox* writeKey = KeyChoice(QStringLiteral("For Writing Use:"), QStringLiteral("WriteKey"), model.writeKeyIsA);
    auto* lock =
        dialog.Row(QString(), Check(QStringLiteral("Lock Sector using Transport Key"), model.locked, model.locked),
                   QStringLiteral("UseTransportKey"));
    QComboBox* transportIsA =
        KeyChoice(QStringLiteral("Transport Key is:"), QStringLiteral("TransportKey"), model.transportKeyIsA);
    auto* transport = dialog.Row(QStringLiteral("Transport Key:"), KeyBox(model.transportKey, model.transportKey),
                                 QStringLiteral("InitialTransportKey"));

    auto* tabs = new QTabWidget;
    std::array<QListWidget*, 3> blockLists{};
    for (int b = 0; b < 3; ++b) {
        auto* list = new QListWidget;
        list->setObjectName(QStringLiteral("BlockKeys%1").arg(b));
        for (const auto& permission : MiFareKeySetupModel::Permissions()) {
            // The item joins the list in its constructor. It can be ticked but not selected, and
            // its tick box appears once show has set a check state.
            auto* item = new QListWidgetItem(permission.caption, list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
        // Connected after the items exist, so building the list does not write to the model. The
        // row is used directly as the second index into blocks, so the permissions must stand in
        // the same order there.
        QObject::connect(list, &QListWidget::itemChanged, &dialog, [&model, list, b](QListWidgetItem* item) {
            model.blocks[static_cast<size_t>(b)][static_cast<size_t>(list->row(item))] =
                item->checkState() == Qt::Checked;
        });
        blockLists[static_cast<size_t>(b)] = list;
        tabs->addTab(list, QStringLiteral("Block %1").arg(b));
    }
    auto* trailer = new QListWidget;
    trailer->setObjectName(QStringLiteral("AccessConditions"));
    trailer->addItems(MiFareKeySetupModel::TrailerEntries());
    QObject::connect(trailer, &QListWidget::currentRowChanged, &dialog, [&model](int row) {
        // The list reports row -1 when no row is current; the last valid code is then kept.
        if (row >= 0)
            model.trailerCode = row;
    });
    tabs->addTab(trailer, QStringLiteral("Trailing"));
    dialog.Form()->addRow(tabs);

    auto* mark = Check(QStringLiteral("Mark sector as used in MAD area"), model.markInMAD, model.markInMAD);
    auto* cluster = TextBox(model.clusterCode, model.clusterCode);
    auto* app = TextBox(model.appCode, model.appCode);
    dialog.Frame(QStringLiteral("MAD"),
                 {{QString(), mark, QStringLiteral("MarkInMAD")},
                  {QStringLiteral("Cluster Code:"), cluster, QStringLiteral("ClusterCode")},
                  {QStringLiteral("Application Code:"), app, QStringLiteral("ApplicationCode")}});

    // Shows the model in every control; the lock rule decides what can be used.
    auto show = [&] {
        // Without the blockers, a changed lock state after Defaults would emit toggled and run
        // show again from within itself. The MAD controls further down need none, because their
        // handlers only write back the value just read.
        const QSignalBlocker blockA(keyA), blockB(keyB), blockT(transport), blockL(lock), blockTr(trailer);
        keyA->setText(model.keyA);
        keyB->setText(model.keyB);
        transport->setText(model.transportKey);
        lock->setChecked(model.locked);
        trailer->setCurrentRow(model.trailerCode);
        for (const auto& [list, isA] : {std::pair{readKey, model.readKeyIsA}, std::pair{writeKey, model.writeKeyIsA},
                                        std::pair{transportIsA, model.transportKeyIsA}}) {
            const QSignalBlocker blockList(list);
            list->setCurrentIndex(isA ? 0 : 1);
        }
        // One answer governs the block lists, the transport key with its A or B choice, and the
        // trailer list. The sector keys and the choices for reading and writing stay usable in
        // either state.
        const bool on = model.LockControlsEnabled();
        for (size_t b = 0; b < blockLists.size(); ++b) {
            const QSignalBlocker blockList(blockLists[b]);
            for (int p = 0; p < blockLists[b]->count(); ++p)
                blockLists[b]->item(p)->setCheckState(model.blocks[b][static_cast<size_t>(p)] ? Qt::Checked
                                                                                              : Qt::Unchecked);
            blockLists[b]->setEnabled(on);
        }
        for (QWidget* widget : std::initializer_list<QWidget*>{transportIsA, transport, trailer}) {
            widget->setEnabled(on);
            // The trailer list sits inside the tabs, not in a row of its own, so the form has no
            // label for it and the null check is needed.
            if (QWidget* label = dialog.Form()->labelForField(widget))
                label->setEnabled(on);
        }
        mark->setChecked(model.markInMAD);
        cluster->setText(model.clusterCode);
        app->setText(model.appCode);
    };
    // Qt calls handlers in the order they were connected. Check connected its own first, so
    // model.locked already holds the new state when show reads it.
    QObject::connect(lock, &QCheckBox::toggled, &dialog, show);
    if (!RunWithDefaults(dialog, model, show, false))
        return false;
    model.Store(keys);
    return true;
}

// Works like EditKeys but writes to both the settings and the key list, and only after OK. The
// mode decides which of the other fields can be used.
bool EditDirectory(MiFareSettings& settings, MiFareKeySettingsList& keys, QWidget* parent)
{
    MiFareMADSetupModel model(settings, keys);
    FormDialog dialog(MiFareMADSetupModel::Caption(), parent, QStringLiteral("Command1"));
    dialog.setObjectName(QStringLiteral("MiFareMADSetup"));
    auto* mode = dialog.Row(QStringLiteral("Mode:"), List(MiFareMADSetupModel::ModeEntries(), model.mode),
                            QStringLiteral("MadMode"));
    auto* publicKey = KeyBox(model.publicKey, model.publicKey);
    auto* secretKey = KeyBox(model.secretKey, model.secretKey);
    auto* transport = KeyBox(model.transportKey, model.transportKey);
    QFormLayout* keyForm =
        dialog.Frame(QStringLiteral("MAD Area Keys"),
                     {{QStringLiteral("Public Key:"), publicKey, QStringLiteral("KeyA")},
                      {QStringLiteral("Secret Key:"), secretKey, QStringLiteral("KeyB")},
                      {QStringLiteral("Transport Key:"), transport, QStringLiteral("InitialTransportKey")}});
    auto* app = TextBox(model.appCode, model.appCode);
    auto* cluster = TextBox(model.clusterCode, model.clusterCode);
    auto* multi = Check(QStringLiteral("Mark as Multiapplication"), model.multiApplication, model.multiApplication);
    QFormLayout* appForm = dialog.Frame(QStringLiteral("Application"),
                                        {{QStringLiteral("Application Code:"), app, QStringLiteral("ApplicationCode")},
                                         {QStringLiteral("Cluster Code:"), cluster, QStringLiteral("ClusterCode")},
                                         {QString(), multi, QStringLiteral("MultiAppMAD")}});

    auto show = [&] {
        // Setting the index after Defaults may change the mode, whose handler calls show; the
        // blocker prevents that nested call.
        const QSignalBlocker blockMode(mode);
        mode->setCurrentIndex(model.mode);
        publicKey->setText(model.publicKey);
        secretKey->setText(model.secretKey);
        transport->setText(model.transportKey);
        app->setText(model.appCode);
        cluster->setText(model.clusterCode);
        for (QWidget* widget : std::initializer_list<QWidget*>{transport, multi})
            widget->setEnabled(model.TransportEnabled());
        // These labels are used without a null check because each of the rows has a caption. The
        // Multiapplication box has none, so no label is looked up for it.
        keyForm->labelForField(transport)->setEnabled(model.TransportEnabled());
        for (QWidget* widget : std::initializer_list<QWidget*>{app, cluster}) {
            widget->setEnabled(model.CodesEnabled());
            appForm->labelForField(widget)->setEnabled(model.CodesEnabled());
        }
    };
    QObject::connect(mode, &QComboBox::currentIndexChanged, &dialog, [&](int n) {
        // The model must have the new mode before show runs, since show sets the list from the
        // model and asks it what to enable.
        model.mode = n;
        show();
    });
    if (!RunWithDefaults(dialog, model, show, true))
        return false;
    model.Store(settings, keys);
    return true;
}

// Both boxes start empty, and settings are written only after OK with entries the model accepts.
bool SetPassword(MiFareSettings& settings, QWidget* parent)
{
    MiFareSetPasswordModel model;
    FormDialog dialog(MiFareSetPasswordModel::Caption(), parent);
    dialog.setObjectName(QStringLiteral("MiFareSetPassword"));
    auto* note = PlainLabel(MiFareSetPasswordModel::Note());
    note->setWordWrap(true);
    dialog.Form()->addRow(note);
    for (auto [caption, name, target] : {std::tuple{"New Password:", "Pwd1", &model.first},
                                         std::tuple{"Retype Password for Confirmation:", "Pwd2", &model.second}}) {
        auto* box =
            dialog.Row(QString::fromLatin1(caption), TextBox(QString(), *target, MiFareSetPasswordModel::MaxLength),
                       QString::fromLatin1(name));
        box->setEchoMode(QLineEdit::Password);
        // This second handler runs after the one made in TextBox, so OkayEnabled already sees the
        // new text. Either box can therefore enable or disable OK.
        QObject::connect(box, &QLineEdit::textChanged, &dialog,
                         [&dialog, &model] { dialog.Okay()->setEnabled(model.OkayEnabled()); });
    }
    dialog.Okay()->setEnabled(model.OkayEnabled());
    if (dialog.exec() != QDialog::Accepted || !model.OkayEnabled())
        return false;
    model.Store(settings);
    return true;
}

// Gives one try per call: a wrong entry shows the refusal and answers false, without reopening the
// dialog. Cancel answers false with no message.
bool AskPassword(const MiFareSettings& settings, QWidget* parent)
{
    MiFarePasswordModel model(settings);
    FormDialog dialog(MiFarePasswordModel::Caption(), parent);
    dialog.setObjectName(QStringLiteral("MiFarePassword"));
    // Renaming the button does no harm to the dialog, which reaches it through a stored pointer
    // and not by name.
    dialog.Okay()->setObjectName(QStringLiteral("OK"));
    auto* note = PlainLabel(MiFarePasswordModel::Note());
    note->setWordWrap(true);
    dialog.Form()->addRow(note);
    auto* box = dialog.Row(QString(), TextBox(QString(), model.typed, MiFareSetPasswordModel::MaxLength),
                           QStringLiteral("Password"));
    box->setEchoMode(QLineEdit::Password);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (model.Correct())
        return true;
    RUtils::ShowInfo(MiFarePasswordModel::Refusal(), QStringLiteral("Note"));
    return false;
}

bool BlockSetup(MiFareSettings& settings, QWidget* parent)
{
    MiFareBlockSetupModel model(settings);
    FormDialog dialog(MiFareBlockSetupModel::Caption(), parent);
    dialog.setObjectName(QStringLiteral("MiFareBlockSetup"));
    auto* cardType = dialog.Row(QStringLiteral("Card Type:"), List(MiFareBlockSetupModel::CardTypes(), model.cardType),
                                QStringLiteral("CardType"));
    QObject::connect(cardType, &QComboBox::currentIndexChanged, &dialog, [&model](int n) { model.cardType = n; });
    dialog.Row(QString(), Check(QStringLiteral("Enabled"), model.enabled, model.enabled),
               QStringLiteral("MifareEnabled"));
    MiFareBlockTableModel table(model);
    auto* view = new QTreeView;
    view->setObjectName(QStringLiteral("DataView"));
    // These settings make the tree view look like a flat table. Uniform row heights also spare it
    // from measuring each row.
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setModel(&table);
    view->header()->setStretchLastSection(true);
    for (int column = 0; column < 3; ++column)
        view->setColumnWidth(column, 60);
    view->setMinimumSize(520, 320);
    dialog.Form()->addRow(view);
    QObject::connect(view, &QTreeView::doubleClicked, &dialog, [&](const QModelIndex& index) {
        if (!index.isValid())
            return;
        // The model decides from the row what to open and hands back the run or keys to edit. The
        // cases below dereference those pointers unchecked, so the model must set the one that
        // belongs to its answer.
        MiFareBlockSetupModel::Opening opening = model.DoubleClick(index.row());
        bool confirmed = false;
        switch (opening.dialog) {
        case MiFareBlockSetupModel::Opens::Directory:
            confirmed = EditDirectory(settings, model.WorkingKeys(), &dialog);
            break;
        case MiFareBlockSetupModel::Opens::Run:
        case MiFareBlockSetupModel::Opens::NewRun:
            // The MAD mode is read at each opening, so the run dialog gets the setting as it
            // stands at that moment.
            confirmed = EditRun(*opening.run, settings.MadMode() != 0, &dialog);
            break;
        case MiFareBlockSetupModel::Opens::Keys:
        case MiFareBlockSetupModel::Opens::NewKeys:
            confirmed = EditKeys(*opening.keys, &dialog);
            break;
        case MiFareBlockSetupModel::Opens::Nothing:
            return;
        }
        // Called after Cancel as well as OK, so the model learns how each opening ended, including
        // those for new entries. It must come before the refresh, which reads the rows again.
        model.Closed(opening, confirmed);
        table.Changed();
    });
    QPushButton* password = dialog.AddButton(QStringLiteral("Password"), QStringLiteral("Password"));
    QObject::connect(password, &QPushButton::clicked, &dialog, [&] { SetPassword(settings, &dialog); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    model.Store();
    return true;
}

} // namespace MiFareDialogs

MiFareBlockTableModel::MiFareBlockTableModel(const MiFareBlockSetupModel& model, QObject* parent)
    : QAbstractTableModel(parent), m_model(model)
{}

int MiFareBlockTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a row of the table, which has no children. Without the 0, the tree view
    // would find a full set of rows beneath each row.
    return parent.isValid() ? 0 : MiFareBlockSetupModel::BlockCount;
}

int MiFareBlockTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : MiFareBlockSetupModel::ColumnCount;
}

// Answers display text only; for other roles the empty QVariant leaves the view to its defaults.
// Each cell asks the model for its row again, so no text is kept here that could go stale.
QVariant MiFareBlockTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return m_model.Row(index.row()).at(index.column());
}

QVariant MiFareBlockTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The range is tested because at() requires a valid position; sections 0 to 3 have headings.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 4)
        return QVariant();
    return MiFareBlockSetupModel::Headers().at(section);
}

// Announces column 3 over the full height of the table, since that is the column to be drawn again
// after an edit. The number of rows is fixed, so no model reset is needed and the view keeps its
// selection and scroll position.
void MiFareBlockTableModel::Changed()
{
    emit dataChanged(index(0, 3), index(MiFareBlockSetupModel::BlockCount - 1, 3));
}
