/*
 * Pins the hex literals made from texts and bytes, two upper-case digits to a byte after 0x, and
 * what the probe for the support library answers. The probe test follows whichever case the build
 * folder offers, the library being there or not.
 */
#include "foundation/LbxError.h"
#include "foundation/LbxUtilsHexLiteral.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(HexLiteral, TextsAndBytesAsUpperCaseDigits)
{
    EXPECT_EQ(LbxUtils::ToHexLiteral(Variant("AB")), QStringLiteral("0x4142"));
    // The euro sign becomes the single byte 80, as in Windows-1252, and the line feed keeps its
    // leading zero as 0A.
    EXPECT_EQ(LbxUtils::ToHexLiteral(Variant(QStringLiteral("\u20ac\n"))), QStringLiteral("0x800A"));
    EXPECT_EQ(LbxUtils::ToHexLiteral(QByteArray::fromHex("000fff")), QStringLiteral("0x000FFF"));
    // With no bytes to show, the result is a pair of quotes and not a bare 0x.
    for (const Variant& nothing : {Variant(""), Variant::Null(), Variant()}) {
        EXPECT_EQ(LbxUtils::ToHexLiteral(nothing), QStringLiteral("''"));
    }
    EXPECT_EQ(LbxUtils::ToHexLiteral(QByteArray()), QStringLiteral("''"));
    EXPECT_THROW(LbxUtils::ToHexLiteral(Variant(qint32{5})), LbxError);
}

TEST(HexLiteral, TheSupportLibraryProbeAnswersItsVersionOrNothing)
{
    // The library is found beside the program when the build has made it.
    const bool present = QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/libnorvale.so"));
    const Variant version = LbxUtils::ProbeSupportLibrary();
    if (present) {
        EXPECT_EQ(version.Type(), VariantType::Integer);
        EXPECT_EQ(version.ToLong(), 42);
    } else {
        EXPECT_TRUE(version.IsEmpty());
    }
}
