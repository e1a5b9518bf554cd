// The modal colour chooser: the user picks a colour from a spectrum picture, red-green-blue or
// cyan-magenta-yellow sliders or the list of named colours, and the caller gets it back when the
// user confirms. A caller's -1 (transparent) is shown as the button face and comes back as -1.
#pragma once

#include <QDialog>
#include <array>

class ColourSampleBox;
class QLabel;
class QListWidget;
class QSlider;
class QTabWidget;
class RaisedPanel;
class SpectrumSwatch;

class ColourPicker : public QDialog
{
    Q_OBJECT

public:
    // The list holds "(Transparent)" and then the named colour table as it stands now.
    explicit ColourPicker(QWidget* parent = nullptr);

    // Shows the window modally. On confirmation the chosen colour goes into the argument and the
    // result is True; otherwise the argument is left alone. The window is hidden afterwards, not
    // destroyed, and can pick again.
    bool DoPick(qint32& colour);
    // Makes the colour the current one: sample, sliders, labels and list selection. The button
    // face (transparent) leaves the sliders as they are.
    void DoStatus(qint32 colour);

    // Closing from the title bar or with Escape counts as Cancel.
    void reject() override;

private:
    QWidget* BuildSliderPage(std::array<QSlider*, 3>& sliders, std::array<QLabel*, 3>& labels, const QString& name);
    void FillNamedColours();
    void OnRGBSliderChanged();
    void OnCMYSliderChanged();
    void OnNamedColourChosen(int row);
    void Finish(bool confirmed);

    QTabWidget* m_tabSet = nullptr;
    SpectrumSwatch* m_swatch = nullptr;
    std::array<QSlider*, 3> m_rgbSliders{};
    std::array<QLabel*, 3> m_rgbLabels{};
    std::array<QSlider*, 3> m_cmySliders{};
    std::array<QLabel*, 3> m_cmyLabels{};
    QListWidget* m_namedColours = nullptr;
    RaisedPanel* m_originalPanel = nullptr;
    ColourSampleBox* m_original = nullptr;
    ColourSampleBox* m_sample = nullptr;
    bool m_confirmed = false;
};
