// A check box's state stored in the settings store: unchecked, checked and greyed.
#include "SettingsSandbox.h"

#include "foundation/Registry.h"
#include "foundation/RegistryWidgets.h"

#include <QCheckBox>
#include <gtest/gtest.h>

TEST(Registry, SaveCheckBoxStoresTheCheckValue)
{
    SettingsSandbox sandbox;
    QCheckBox box;
    box.setTristate(true);
    // Qt itself numbers PartiallyChecked 1 and Checked 2, so the stored numbers swap the two and a
    // plain cast of the state would fail here.
    const std::pair<Qt::CheckState, qint32> states[] = {
        {Qt::Unchecked, 0}, {Qt::Checked, 1}, {Qt::PartiallyChecked, 2}};
    for (const auto& [state, stored] : states) {
        box.setCheckState(state);
        ASSERT_TRUE(Registry::SaveCheckBox(QStringLiteral("Flags"), QStringLiteral("Box"), box));
        // The fallback -1 is none of the stored values, so a missing value cannot pass for
        // unchecked.
        EXPECT_EQ(Registry::GetLong(QStringLiteral("Flags"), QStringLiteral("Box"), -1), stored);
    }
}
