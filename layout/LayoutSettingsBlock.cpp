/*
 * Gives the interface's virtual destructor its one definition, outside the header.
 */
#include "layout/LayoutSettingsBlock.h"

LayoutSettingsBlock::~LayoutSettingsBlock() = default;
