// Installs the creators of the five element kinds (0 box, 1 image, 2 text, 3 barcode, 4 bitmap)
// and of the stripe and print settings blocks. Programs and tests that load layouts call Install
// once at start-up.
#pragma once

namespace RenderingElementKinds {

void Install();

} // namespace RenderingElementKinds
