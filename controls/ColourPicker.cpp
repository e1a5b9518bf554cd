/*
 * Keeps four ways of choosing a colour in step. Swatch, sliders, named list and a click on the
 * original all feed DoStatus, which sets the sample and then updates the other controls with their
 * signals blocked. The sample box therefore holds the current choice, and DoPick reads the result
 * from it. Inside the dialog a transparent colour is carried as ButtonFace; DoPick converts it on
 * the way in and out.
 */
#include "controls/ColourPicker.h"

#include "controls/ColourChoice.h"
#include "controls/ColourSampleBox.h"
#include "controls/ControlColours.h"
#include "controls/RaisedPanel.h"
#include "controls/SpectrumSwatch.h"
#include "foundation/PlainText.h"

#include "foundation/ColoursADO.h"
#include "foundation/LbxUtilsLists.h"
#include "foundation/RUtilsLists.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Must match the order of the addTab calls in the constructor, counted from 0.
constexpr int NamedTab = 3;

// A raised panel holding one filled rectangle, a few pixels inside its edge.
RaisedPanel* PanelAround(ColourSampleBox* box, const QString& name, QWidget* parent)
{
    auto* panel = new RaisedPanel(parent);
    panel->setObjectName(name);
    panel->setFixedSize(64, 40);
    // The box arrives without a parent; from here the panel owns it. Its geometry is 56 x 32,
    // centred in the 64 x 40 panel.
    box->setParent(panel);
    box->setGeometry(panel->rect().adjusted(4, 4, -4, -4));
    return panel;
}

} // namespace

ColourPicker::ColourPicker(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Colour Selection"));

    m_tabSet = new QTabWidget(this);
    m_tabSet->setObjectName(QStringLiteral("TabSet"));
    auto* swatchPage = new QWidget;
    m_swatch = new SpectrumSwatch(swatchPage);
    m_swatch->setObjectName(QStringLiteral("Swatch"));
    auto* swatchLayout = new QVBoxLayout(swatchPage);
    swatchLayout->addWidget(m_swatch, 0, Qt::AlignCenter);
    m_tabSet->addTab(swatchPage, tr("Swatch"));
    m_tabSet->addTab(BuildSliderPage(m_rgbSliders, m_rgbLabels, QStringLiteral("RGB")), tr("RGB"));
    m_tabSet->addTab(BuildSliderPage(m_cmySliders, m_cmyLabels, QStringLiteral("CMY")), tr("CMY"));
    auto* namedPage = new QWidget;
    auto* namedLayout = new QVBoxLayout(namedPage);
    namedLayout->addWidget(PlainLabel(tr("Named Colours:")));
    m_namedColours = new QListWidget;
    m_namedColours->setObjectName(QStringLiteral("NamedColours"));
    namedLayout->addWidget(m_namedColours);
    m_tabSet->addTab(namedPage, tr("Named"));

    m_original = new ColourSampleBox;
    m_original->setObjectName(QStringLiteral("Original"));
    m_originalPanel = PanelAround(m_original, QStringLiteral("OriginalPanel"), this);
    m_sample = new ColourSampleBox;
    m_sample->setObjectName(QStringLiteral("Sample"));
    RaisedPanel* samplePanel = PanelAround(m_sample, QStringLiteral("RaisedPanel1"), this);

    auto* okay = new QPushButton(tr("OK"));
    okay->setObjectName(QStringLiteral("Okay"));
    okay->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("Cancel"));

    auto* side = new QVBoxLayout;
    side->addWidget(PlainLabel(tr("Original:")));
    side->addWidget(m_originalPanel);
    side->addWidget(PlainLabel(tr("Sample:")));
    side->addWidget(samplePanel);
    side->addStretch();
    side->addWidget(okay);
    side->addWidget(cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tabSet, 1);
    layout->addLayout(side);

    FillNamedColours();

    // Connected only after the pages are built: BuildSliderPage sets each slider to 255 while
    // later entries of the array are still null, and the slider handlers read all three.
    for (QSlider* slider : m_rgbSliders) {
        connect(slider, &QSlider::valueChanged, this, &ColourPicker::OnRGBSliderChanged);
    }
    for (QSlider* slider : m_cmySliders) {
        connect(slider, &QSlider::valueChanged, this, &ColourPicker::OnCMYSliderChanged);
    }
    connect(m_swatch, &SpectrumSwatch::ColourPointed, this, &ColourPicker::DoStatus);
    connect(m_namedColours, &QListWidget::currentRowChanged, this, &ColourPicker::OnNamedColourChosen);
    // The sample box lets mouse input through, so the panel receives the click. It brings back the
    // colour that DoPick was given.
    connect(m_originalPanel, &RaisedPanel::Click, this, [this] { DoStatus(m_original->FillColour()); });
    connect(okay, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(false); });
}

// Makes one page of three sliders from 0 to 255 with a number beside each, and stores them in the
// caller's arrays in channel order. The handlers and DoStatus rely on that order.
QWidget* ColourPicker::BuildSliderPage(std::array<QSlider*, 3>& sliders, std::array<QLabel*, 3>& labels,
                                       const QString& name)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int i = 0; i < 3; ++i) {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setObjectName(QStringLiteral("%1Slider%2").arg(name).arg(i));
        slider->setRange(0, 255);
        slider->setValue(255);
        auto* label = PlainLabel(QStringLiteral("255"));
        label->setObjectName(QStringLiteral("%1Label%2").arg(name).arg(i));
        // Room for four digits keeps the slider from changing length as the number goes from, say,
        // 255 to 7.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        grid->addWidget(slider, i, 0);
        grid->addWidget(label, i, 1);
        sliders[static_cast<std::size_t>(i)] = slider;
        labels[static_cast<std::size_t>(i)] = label;
    }
    // The empty row below the sliders takes the spare height, which keeps them together at the
    // top.
    grid->setRowStretch(3, 1);
    return page;
}

void ColourPicker::FillNamedColours()
{
    // Stored as ButtonFace, not -1, because that is the value DoStatus looks up for a transparent
    // colour.
    RUtils::AddListItemWithData(*m_namedColours, tr("(Transparent)"), ControlColours::ButtonFace);
    const qint16 count = ColoursADO::NamedColourCount();
    // The named colours are numbered from 1 up to and including the count.
    for (int index = 1; index <= count; ++index) {
        QString name;
        qint32 colour = 0;
        ColoursADO::GetNamedColour(index, name, colour);
        RUtils::AddListItemWithData(*m_namedColours, name, colour);
    }
}

bool ColourPicker::DoPick(qint32& colour)
{
    const qint32 shown = ControlColours::TransparentToButtonFace(colour);
    m_sample->SetFillColour(shown);
    m_original->SetFillColour(shown);
    DoStatus(shown);
    // DoStatus has just matched the list to the colour. With a current row the dialog opens on the
    // list; otherwise it keeps the tab last shown.
    if (m_namedColours->currentRow() >= 0) {
        m_tabSet->setCurrentIndex(NamedTab);
    }
    exec();
    // m_confirmed decides, not the result of exec(), since Finish only hides the window. A
    // ButtonFace passed in by the caller also comes back as -1.
    if (m_confirmed) {
        colour = ControlColours::ButtonFaceToTransparent(m_sample->FillColour());
    }
    return m_confirmed;
}

void ColourPicker::DoStatus(qint32 colour)
{
    m_sample->SetFillColour(colour);
    // ButtonFace is a system colour index, not channels; split like a plain colour, 0x8000000F
    // would set the sliders to 15, 0, 0.
    if (colour != ControlColours::ButtonFace) {
        const ColourChoice::SliderValues values = ColourChoice::SlidersFor(colour);
        for (std::size_t i = 0; i < 3; ++i) {
            // Setting a slider must not read the others back before they are set too.
            const QSignalBlocker rgbBlocker(m_rgbSliders[i]);
            const QSignalBlocker cmyBlocker(m_cmySliders[i]);
            // Both sets are written from one colour: red 10, green 20, blue 30 gives cyan 245,
            // magenta 235, yellow 225. With the signals blocked, the labels have to be set here as
            // well.
            m_rgbSliders[i]->setValue(values.rgb[i]);
            m_rgbLabels[i]->setText(QString::number(values.rgb[i]));
            m_cmySliders[i]->setValue(values.cmy[i]);
            m_cmyLabels[i]->setText(QString::number(values.cmy[i]));
        }
    }
    // While the user works in the list, its selection is the user's.
    if (!m_namedColours->hasFocus()) {
        // Otherwise selecting the entry would call OnNamedColourChosen, which would enter DoStatus
        // again.
        const QSignalBlocker blocker(m_namedColours);
        LbxUtils::SelectListItemByData(*m_namedColours, Variant(colour));
    }
}

void ColourPicker::reject()
{
    // Set explicitly because the window is reused: an earlier OK would otherwise still count, and
    // DoPick would return the sample.
    m_confirmed = false;
    QDialog::reject();
}

void ColourPicker::OnRGBSliderChanged()
{
    DoStatus(ColourChoice::FromRGB(m_rgbSliders[0]->value(), m_rgbSliders[1]->value(), m_rgbSliders[2]->value()));
}

void ColourPicker::OnCMYSliderChanged()
{
    DoStatus(ColourChoice::FromCMY(m_cmySliders[0]->value(), m_cmySliders[1]->value(), m_cmySliders[2]->value()));
}

void ColourPicker::OnNamedColourChosen(int row)
{
    // The row is -1 when the list has no current entry, and item() then gives a null pointer.
    if (row < 0) {
        return;
    }
    DoStatus(m_namedColours->item(row)->data(Qt::UserRole).value<qint32>());
}

void ColourPicker::Finish(bool confirmed)
{
    // Set before hide(), which ends the exec() in DoPick without passing through reject().
    m_confirmed = confirmed;
    hide();
}
