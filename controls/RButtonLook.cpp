/*
 * Picks the button's look by a fixed precedence: a missing picture settles it first, then the
 * disabled state, and only an enabled button with a picture reaches EnabledFace and EnabledEdge.
 */
#include "controls/RButtonLook.h"

#include "controls/ControlColours.h"

namespace {

qint32 EnabledFace(const RButtonState& state)
{
    // Latched comes before hover and pressed, so a latched button keeps its lightened face under
    // the mouse.
    if (state.down) {
        return state.dotNet ? ControlColours::Lighten(RButtonFlatHoverFace) : ControlColours::Lighten(state.buttonFace);
    }
    if (state.dotNet && state.hover) {
        return state.pressed ? RButtonFlatPressedFace : RButtonFlatHoverFace;
    }
    return state.backColour;
}

RButtonLook::Edge EnabledEdge(const RButtonState& state)
{
    if (!state.hover && !state.down) {
        return RButtonLook::Edge::None;
    }
    // Flat hover wins over latched: a latched flat button is outlined under the mouse and sunken
    // once the mouse leaves.
    if (state.dotNet && state.hover) {
        return RButtonLook::Edge::Outline;
    }
    return state.pressed || state.down ? RButtonLook::Edge::Sunken : RButtonLook::Edge::Raised;
}

} // namespace

RButtonLook ChooseRButtonLook(const RButtonState& state)
{
    RButtonLook look;
    if (!state.hasPicture) {
        // Without a picture the button is only its outline, in every state.
        look.face = state.backColour;
        look.edge = RButtonLook::Edge::Outline;
        return look;
    }
    const RButtonLook::Picture chosen =
        state.down && state.hasPictureDown ? RButtonLook::Picture::Down : RButtonLook::Picture::Normal;
    if (!state.enabled) {
        look.face = ControlColours::ButtonFace;
        if (state.hasPictureDisabled) {
            look.picture = RButtonLook::Picture::Disabled;
        } else {
            look.picture = chosen;
            look.embossed = true;
        }
        // Edge and offset keep their defaults, so a disabled button has no edge and its picture
        // stays centred.
        return look;
    }
    look.face = EnabledFace(state);
    look.edge = EnabledEdge(state);
    look.picture = chosen;
    look.offset = state.pressed ? 2 : 0;
    return look;
}
