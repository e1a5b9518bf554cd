// Where a layout gets its magnetic-stripe data and print settings: their classes live in
// rendering/, so each program and test that encodes or loads layouts installs the two creators
// once at start-up, usually as SettingsBlocks::Install<MagData, PrintSettings>(). Code that knows
// a block's class reaches the object inside with DataOf.
#pragma once

#include "foundation/LbxError.h"
#include "layout/StripeSettingsBlock.h"

#include <QString>
#include <functional>
#include <memory>

class TagList;

namespace SettingsBlocks {

// Holds an object of a class with Encode(TagList&) const and Decode(TagList&, ErrorDetails&) as
// one of the layout's settings blocks.
template <class T, class Interface = LayoutSettingsBlock> class BlockOf : public Interface
{
public:
    T& Data() { return m_data; }
    const T& Data() const { return m_data; }
    void Encode(TagList& tags) const override { m_data.Encode(tags); }
    void Decode(TagList& tags, ErrorDetails& errors) override { m_data.Decode(tags, errors); }

private:
    T m_data;
};

// The same for the magnetic-stripe class, which also has AnyData() and CanWeEncodeTo(printer).
template <class T> class StripeBlockOf final : public BlockOf<T, StripeSettingsBlock>
{
public:
    bool AnyData() const override { return this->Data().AnyData(); }
    bool CanWeEncodeTo(const QString& printerName) const override { return this->Data().CanWeEncodeTo(printerName); }
    void Edit() override { this->Data().Edit(); }
};

using StripeCreator = std::function<std::unique_ptr<StripeSettingsBlock>()>;
using PrintSettingsCreator = std::function<std::unique_ptr<LayoutSettingsBlock>()>;

// Replaces the installed creators; empty ones uninstall them.
void Install(StripeCreator stripe, PrintSettingsCreator printSettings);

template <class Stripe, class Print> void Install()
{
    Install([] { return std::make_unique<StripeBlockOf<Stripe>>(); },
            [] { return std::make_unique<BlockOf<Print>>(); });
}

bool IsInstalled();

// New, default blocks. Throw LbxError (object required) when no creator is installed.
std::unique_ptr<StripeSettingsBlock> CreateStripe();
std::unique_ptr<LayoutSettingsBlock> CreatePrintSettings();

// The object inside a block; throws LbxError (type mismatch) when the block holds another class.
template <class T> T& DataOf(StripeSettingsBlock& block)
{
    if (auto* holder = dynamic_cast<BlockOf<T, StripeSettingsBlock>*>(&block))
        return holder->Data();
    throw LbxError(LbxError::TypeMismatch);
}

template <class T> T& DataOf(LayoutSettingsBlock& block)
{
    if (auto* holder = dynamic_cast<BlockOf<T, LayoutSettingsBlock>*>(&block))
        return holder->Data();
    throw LbxError(LbxError::TypeMismatch);
}

} // namespace SettingsBlocks
