// What the design canvas asks of its window: status panels, pointer shapes, redraws, the tool
// buttons' looks and the dialogs it opens. Every member has a default (CanvasWindow.cpp), so that
// a window, or a test, answers only what it needs.
#pragma once

#include "layout/ShapeRList.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <memory>

class Element;
class Layout;
class TagList;

// What the canvas asks of its window. Every member has a do-nothing default.
class CanvasWindow
{
public:
    virtual ~CanvasWindow();
    // Panels 1 and 2 show the pointer position, panel 3 the message line.
    virtual void SetStatusPanel(int panel, const QString& text);
    // 1 arrow, 5 four-way move, 6 to 9 the sizing arrows, 99 the crosshair picture, 100 the dropper.
    virtual void SetPointerShape(int shape);
    virtual void Beep();
    // The menus and buttons after a change.
    virtual void DoStatus();
    // Lays the window out again (the canvas's size, the page selector).
    virtual void Form_Resize();
    // This part of the canvas's back buffer changed (in pixels).
    virtual void RefreshView(const QRect& area);
    virtual void RefreshRulers();
    // Shows the tool button of that name held down, the others up.
    virtual void SelectModeIcon(const QString& button);
    // The context menus of an element and of the card.
    virtual void DoContext(const std::shared_ptr<Element>& element);
    virtual void DoCardContext();
    // The precision-placement window on the elements; True when it moved or resized them.
    virtual bool PrecisionControlDoModal(ShapeRList& elements, Layout& layout);
    // The picture dialog opened in the folder: the chosen file, empty when cancelled.
    virtual QString ChoosePicture(const QString& folder);
    // The request to the peer program on the window's message channel; False when none answered.
    virtual bool SendTagList(const TagList& request, TagList* reply);

    // Colour and align tools: bFill shows this swatch and tool tip; bAlign takes the picture and
    // tool tip of the palette button of that align code; the palettes' open state changed (the
    // window shows ColourSelectorOpen and AlignSelectorOpen, the drop buttons latched with them).
    virtual void ShowColourTool(const QImage& picture, const QString& toolTip);
    virtual void ShowAlignTool(qint32 operation);
    virtual void ShowPalettes();
    // The full colour chooser, starting at the colour; True with the choice when confirmed.
    virtual bool ChooseColour(qint32& colour);
    // The image element takes a new picture (file or scanner by its source kind); True when it
    // took one.
    virtual bool GrabImage(Element& image);
    // The card's page properties (the File menu's "Page Setup and Information...").
    virtual void CardSetup();
};
