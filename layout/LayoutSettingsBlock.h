// A settings block that a layout owns but whose class lives in rendering/, which builds on
// layout/: the print settings and, through StripeSettingsBlock, the magnetic-stripe data. The
// layout writes and reads the block through this interface; code that knows the class reaches
// the object itself with SettingsBlocks::DataOf. The objects come from the creators that
// SettingsBlocks::Install sets up.
#pragma once

class ErrorDetails;
class TagList;

class LayoutSettingsBlock
{
public:
    virtual ~LayoutSettingsBlock();

    // Appends the whole block, from its opening empty tag to the closing empty tag 10.
    virtual void Encode(TagList& tags) const = 0;
    // Reads the block from the list's cursor, just behind its opening tag, up to and including
    // its closing tag 10; unknown tags go to errors.
    virtual void Decode(TagList& tags, ErrorDetails& errors) = 0;
};
