/*
 * Lays out the shop window and passes events between its widgets and OverviewConsumablesModel,
 * which holds the line on show. A product or basket click first changes the model, then
 * ReloadBasket rebuilds the title, picture, description and options from that line. Smaller
 * changes, such as a typed quantity, an arrow or an option, go to the model and then through
 * ShowBoxes, which copies its texts back into the boxes. The basket viewer owns the access to the
 * basket model that the window's model, the viewer and the fax preview share. Load or
 * LoadCatalogue has to run first, as they fill the menu and set up the basket.
 */
#include "consumables/OverviewConsumables.h"

#include "consumables/ConsumablesBasketViewer.h"
#include "consumables/ConsumablesFolder.h"
#include "consumables/ConsumablesMenu.h"
#include "consumables/ConsumablesOptionsList.h"
#include "consumables/ConsumablesOrderPreview.h"
#include "consumables/ShopBrowser.h"
#include "database/ErrorLogging.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/Twips.h"
#include "visitors/ReportedRoutine.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QUrl>

namespace Consumables {

const QString OverviewConsumables::NoDataText =
    QStringLiteral("Consumables information is unavailable at this time!!!");

namespace {

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = PlainLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// The initialisers run in the order of the members' declarations, and that order matters: the
// basket viewer has to exist before m_model binds to its basket, and each container before the
// widgets that take it as parent.
OverviewConsumables::OverviewConsumables(InputBox& input, QWidget* parent, ShowPreview showPreview)
    : QWidget(parent), m_input(input), m_showPreview(std::move(showPreview)), m_menu(new ConsumablesMenu(this)),
      m_basket(new ConsumablesBasketViewer(input, this)), m_model(m_basket->Model()),
      m_itemContainer(new QWidget(this)),
      m_itemTitle(NamedLabel("ItemTitle", QStringLiteral("<Select a product from the list>"), m_itemContainer)),
      m_itemPrice(NamedLabel("ItemPrice", QStringLiteral("0000.00"), m_itemContainer)),
      m_itemPreview(NamedLabel("ItemPreview", QString(), m_itemContainer)),
      m_itemDescription(new ShopBrowser(m_itemContainer)), m_itemOptions(new ConsumablesOptionsList(m_itemContainer)),
      m_itemBasket(new QWidget(m_itemContainer)), m_quantity(new QLineEdit(m_itemBasket)),
      m_up(new QToolButton(m_itemBasket)), m_down(new QToolButton(m_itemBasket)),
      m_add(new QPushButton(QStringLiteral("Add to basket"), m_itemBasket)), m_quotedPrice(new QLineEdit(m_itemBasket)),
      m_noData(NamedLabel("NoDataAvailable", NoDataText, this))
{
    setObjectName(QStringLiteral("OverviewConsumables"));
    setWindowTitle(QStringLiteral("Consumables"));
    // Without a given preview, every fax order gets a new preview window with this window as
    // parent. The lambda keeps a pointer to this window, which also owns the lambda.
    if (!m_showPreview)
        m_showPreview = [this](ConsumablesBasketViewerModel& basket) {
            ConsumablesOrderPreview(this).ShowOrder(basket);
        };
    m_itemContainer->setObjectName(QStringLiteral("ItemContainer"));
    m_itemDescription->setObjectName(QStringLiteral("ItemDescription"));
    m_itemBasket->setObjectName(QStringLiteral("ItemBasket"));
    m_quantity->setObjectName(QStringLiteral("BasketAddAmt"));
    m_up->setObjectName(QStringLiteral("BasketUpDown_Up"));
    m_down->setObjectName(QStringLiteral("BasketUpDown_Down"));
    m_add->setObjectName(QStringLiteral("BasketAdd"));
    m_quotedPrice->setObjectName(QStringLiteral("QuotedPrice"));

    auto* header = NamedLabel("FormHeader", QStringLiteral("Consumables"), this);
    // Heights are given in twips, 1440 to the inch, so 510 is about 34 pixels at 96 dots per inch.
    header->setFixedHeight(Twips::ToPixelsY(510));
    header->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 14pt; font-weight: bold; padding-left: 8px;"
                                         " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1d3f7a,"
                                         " stop:1 #dfe8f6); }"));
    QFont titleFont = m_itemTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 3);
    titleFont.setBold(true);
    m_itemTitle->setFont(titleFont);
    m_itemPrice->setFont(titleFont);
    m_itemPreview->setFixedSize(140, 140);
    m_itemPreview->setAlignment(Qt::AlignCenter);
    m_itemOptions->setFixedHeight(Twips::ToPixelsY(2000));
    m_itemDescription->setMinimumHeight(140);
    // The pattern lets the box become empty while typing, which the model turns into "1". Signs
    // and letters cannot be typed, so negative quantities do not arise here.
    m_quantity->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_quantity));
    m_quantity->setMaximumWidth(60);
    m_quotedPrice->setReadOnly(true);
    m_quotedPrice->setMaximumWidth(100);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_menu->setFixedWidth(300);

    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    auto* basketBox = new QGridLayout(m_itemBasket);
    basketBox->setContentsMargins(0, 0, 0, 0);
    basketBox->addWidget(NamedLabel("BasketAddLabel", QStringLiteral("Quantity:"), m_itemBasket), 0, 0);
    basketBox->addWidget(m_quantity, 0, 1);
    basketBox->addLayout(arrows, 0, 2);
    basketBox->addWidget(m_add, 1, 0, 1, 3);
    basketBox->addWidget(NamedLabel("Label1", QStringLiteral("Total:"), m_itemBasket), 2, 0);
    basketBox->addWidget(m_quotedPrice, 2, 1, 1, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(m_itemPreview);
    left->addWidget(m_itemBasket);
    left->addStretch(1);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_itemTitle, 1);
    titleRow->addWidget(m_itemPrice);
    auto* detail = new QHBoxLayout;
    detail->addLayout(left);
    detail->addWidget(m_itemDescription, 1);
    auto* container = new QVBoxLayout(m_itemContainer);
    container->addLayout(titleRow);
    container->addLayout(detail, 1);
    container->addWidget(m_itemOptions);

    auto* right = new QVBoxLayout;
    right->addWidget(m_itemContainer, 3);
    right->addWidget(m_basket, 2);
    auto* body = new QHBoxLayout;
    body->addWidget(m_menu);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addLayout(body, 1);
    // The notice shares the outer layout with the body. Hidden widgets take no room, so ShowLoaded
    // switches between shop and notice by visibility alone.
    layout->addWidget(m_noData, 1, Qt::AlignCenter);

    // An explicitly hidden child stays hidden when its parent is shown. The price placeholder and
    // the empty boxes therefore stay out of sight after ShowLoaded, until ProductChosen shows
    // them.
    for (QWidget* hidden : {static_cast<QWidget*>(m_itemPrice), static_cast<QWidget*>(m_itemPreview),
                            static_cast<QWidget*>(m_itemDescription), m_itemBasket, static_cast<QWidget*>(m_noData)})
        hidden->hide();

    connect(m_menu, &ConsumablesMenu::Click, this, &OverviewConsumables::ProductChosen);
    // Choices reported during a reload still reach the model, as the line must hold them; only the
    // refresh is put off, because ReloadBasket does it once at its end.
    connect(m_itemOptions, &ConsumablesOptionsList::Selected, this, [this](const QString& group, qint32 tag) {
        m_model.OptionChanged(true, group, tag);
        if (!m_reloading)
            ShowBoxes();
    });
    connect(m_itemOptions, &ConsumablesOptionsList::DeSelected, this, [this](const QString& group, qint32 tag) {
        m_model.OptionChanged(false, group, tag);
        ShowBoxes();
    });
    // textEdited fires for the user's typing but not for setText, so ShowBoxes can write the box
    // without coming back here.
    connect(m_quantity, &QLineEdit::textEdited, this, [this](const QString& text) {
        ReportedRoutine::Run(QStringLiteral("BasketAddAmt_Change"), [&] {
            m_model.QuantityChanged(text);
            ShowBoxes();
        });
    });
    // Both arrows share one handler, with the step captured by value because the loop variables
    // end with each pass.
    for (auto [button, step] : {std::pair{m_up, 1}, std::pair{m_down, -1}}) {
        connect(button, &QToolButton::clicked, this, [this, step] {
            m_model.StepQuantity(step);
            ShowBoxes();
        });
    }
    connect(m_add, &QPushButton::clicked, this, [this] {
        ReportedRoutine::Run(QStringLiteral("BasketAdd_Click"), [&] {
            // The model puts a new line on show after handing over the old one, so later edits do
            // not alter the line in the basket. ShowBoxes is left out on purpose: the boxes keep
            // what was just added.
            m_model.AddToBasket();
            m_add->setEnabled(m_model.CanAdd());
            m_basket->Redraw(true);
        });
    });
    connect(m_basket, &ConsumablesBasketViewer::Click, this, [this](const auto& line) {
        ReportedRoutine::Run(QStringLiteral("BasketViewer_Click"), [&] {
            m_menu->SetSelectedItem(line->ItemInfo.UniqueName());
            // The model takes a copy, so changing quantity or options here leaves the basket's own
            // line as it is until the copy is added.
            m_model.BasketLineClicked(*line);
            ReloadBasket();
            // This has to follow ReloadBasket: option choices reported while the controls fill go
            // through OptionChanged, which enables adding again for any quantity above 0. Without
            // this call an untouched basket line could be added straight away. The button is then
            // set once more, since ShowBoxes has already set it from the earlier state.
            m_model.WaitForChange();
            m_add->setEnabled(m_model.CanAdd());
        });
    });
    // Both basket events replace the line on show with a new one for the same product and leave
    // the widgets alone; with no product chosen yet they do nothing.
    connect(m_basket, &ConsumablesBasketViewer::EmptyBasket, this, [this] { m_model.BasketChanged(); });
    connect(m_basket, &ConsumablesBasketViewer::BasketChanged, this, [this] { m_model.BasketChanged(); });
    // The result is dropped because OpenOnlineOrder logs or shows its own failures.
    connect(m_basket, &ConsumablesBasketViewer::OnlineOrder, this, [](const QString& url) { OpenOnlineOrder(url); });
    connect(m_basket, &ConsumablesBasketViewer::FaxOrder, this, &OverviewConsumables::FaxOrder);
}

OverviewConsumables::~OverviewConsumables() = default;

void OverviewConsumables::Load(PleaseWait* pleaseWait)
{
    m_menu->LoadAuto(pleaseWait);
    ShowLoaded();
}

void OverviewConsumables::LoadCatalogue(std::shared_ptr<ConsumablesCategoryList> catalogue)
{
    m_menu->Fill(std::move(catalogue));
    ShowLoaded();
}

// Shared end of both ways to load. An empty menu hides menu, product and basket together and
// leaves the notice under the header; calling it again after a later load with products brings
// them back.
void OverviewConsumables::ShowLoaded()
{
    m_basket->Init();
    const bool any = m_menu->Count() > 0;
    m_menu->setVisible(any);
    m_itemContainer->setVisible(any);
    m_basket->setVisible(any);
    m_noData->setVisible(!any);
}

void OverviewConsumables::MenuRequest(qint32&) {}

bool OverviewConsumables::OpenOnlineOrder(const QString& strURL)
{
    const QUrl address(strURL, QUrl::TolerantMode);
    const QString scheme = address.scheme().toLower();
    // The desktop would start whatever program is registered for another scheme, so the scheme is
    // checked before the address is handed over. Text without a scheme, such as "shop/cart", is
    // refused as well. A refused address is only logged, whereas a browser that fails to start is
    // shown to the user, who can act on it.
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) {
        ErrorLogging::LogError(0, QStringLiteral("The on-line order address is not a web address: ") + strURL,
                               QStringLiteral("BasketViewer_OnlineOrder"));
        return false;
    }
    if (QDesktopServices::openUrl(address))
        return true;
    RUtils::ShowInfo(QStringLiteral("No web browser could be started for the on-line order. Install a web browser "
                                    "(or choose the desktop's default one) and press Order Online again."),
                     QStringLiteral("Order Online"));
    return false;
}

// The model comes first because ReloadBasket reads the line it creates. Unlike a click in the
// basket, a fresh product may be added at once, so there is no WaitForChange here.
void OverviewConsumables::ProductChosen(const std::shared_ptr<ConsumablesItem>& item)
{
    ReportedRoutine::Run(QStringLiteral("ProductMenu_Click"), [&] {
        m_model.ProductChosen(*item);
        ReloadBasket();
        for (QWidget* shown : {static_cast<QWidget*>(m_itemPrice), static_cast<QWidget*>(m_itemPreview),
                               static_cast<QWidget*>(m_itemDescription), m_itemBasket})
            shown->show();
        m_add->setEnabled(m_model.CanAdd());
    });
}

// Needs a line on show, since it reads the product through Shown() without a check; both callers
// set one just before.
void OverviewConsumables::ReloadBasket()
{
    ReportedRoutine::Run(QStringLiteral("ReloadBasket"), [&] {
        // This refers into the line itself, not to a copy. It stays valid while the options report
        // back, because OptionChanged edits that line in place and does not replace it.
        const ConsumablesItem& product = m_model.Shown()->ItemInfo;
        m_itemTitle->setText(product.Name());
        QImage picture;
        product.LoadImageInto(picture);
        // A picture of 280 by 140 becomes 140 by 70, keeping its shape. A product without a
        // picture gets an empty pixmap, which clears the previous product's.
        m_itemPreview->setPixmap(picture.isNull()
                                     ? QPixmap()
                                     : QPixmap::fromImage(picture.scaled(m_itemPreview->size(), Qt::KeepAspectRatio,
                                                                         Qt::SmoothTransformation)));
        // The description goes through a file of fixed name in the temporary folder, one of the
        // two places ShopBrowser loads from. The "html" ending makes ShowFile render it as a page
        // and not as plain text, and the next product reuses the same name.
        const QString page = RUtils::TempFilePath(QStringLiteral("lbxweb.html"));
        WriteShopFile(page, product.Description().toUtf8());
        m_itemDescription->ShowFile(page);
        // The option controls report the line's own choices back; they change nothing then.
        m_reloading = true;
        m_itemOptions->Init(product);
        m_reloading = false;
        ShowBoxes();
    });
}

// Brings the boxes and the button in line with the model; before the first product there is
// nothing to show and the placeholders stay.
void OverviewConsumables::ShowBoxes()
{
    if (!m_model.HasProduct())
        return;
    // setText moves the cursor to the end, so it is called only when the texts differ. Typing in
    // the middle of "125" keeps its place, while an emptied box is filled with the model's "1".
    if (m_quantity->text() != m_model.QuantityText())
        m_quantity->setText(m_model.QuantityText());
    m_itemPrice->setText(m_model.UnitPriceText());
    m_quotedPrice->setText(m_model.TotalText());
    m_add->setEnabled(m_model.CanAdd());
}

void OverviewConsumables::FaxOrder()
{
    // The preview gets the live basket, not a snapshot.
    m_showPreview(m_basket->Model());
}

} // namespace Consumables
