#include "foundation/LbxError.h"
#include "foundation/RUtilsControls.h"
#include "foundation/Twips.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

qint32 X(int pixels)
{
    return static_cast<qint32>(std::lround(pixels * Twips::PerPixelX()));
}

qint32 Y(int pixels)
{
    return static_cast<qint32>(std::lround(pixels * Twips::PerPixelY()));
}

} // namespace

TEST(ControlGeometry, MovingAndGrowingSetSizesOnlyAboveTheirMinimum)
{
    QWidget parent;
    auto* control = new QWidget(&parent);
    control->setGeometry(0, 0, 50, 40);
    RUtils::MoveControl(control, X(10), Y(20), 30, 31);
    EXPECT_EQ(control->pos(), QPoint(10, 20));
    EXPECT_EQ(control->width(), 50);
    EXPECT_EQ(control->height(), Twips::ToPixelsY(31));

    RUtils::GrowControl(control, X(100), Y(10), X(50), Y(20));
    EXPECT_EQ(control->size(), QSize(100, Twips::ToPixelsY(31)));
    RUtils::MoveControl(nullptr, 1, 2, 3, 4);

    EXPECT_EQ(RUtils::RightOf(control), X(110));
    EXPECT_EQ(RUtils::BottomOf(control), Y(20 + Twips::ToPixelsY(31)));
    EXPECT_THROW(RUtils::RightOf(nullptr), LbxError);
}

TEST(ControlGeometry, LiningUpStretchingAndFittingTheForm)
{
    QWidget form;
    form.resize(400, 300);
    auto* reference = new QWidget(&form);
    reference->setGeometry(20, 30, 200, 50);
    auto* control = new QWidget(&form);
    control->setGeometry(0, 0, 80, 20);

    RUtils::AlignRightEdge(reference, control);
    EXPECT_EQ(control->x(), 20 + 200 - 80);
    RUtils::PlaceBelow(reference, control, Y(5));
    EXPECT_EQ(control->y(), 30 + 50 + 5);

    RUtils::StretchControl(&form, control, X(10), Y(10), X(10), Y(20));
    const QSize outer = form.frameGeometry().size();
    EXPECT_EQ(control->geometry(), QRect(10, 10, outer.width() - 20, outer.height() - 30));

    RUtils::FitFormToControls(&form, reference, control, X(8));
    EXPECT_EQ(form.size(), QSize(20 + 200 + 8, control->y() + control->height() + 8));

    RUtils::SetClientWidth(&form, X(320));
    RUtils::SetClientHeight(&form, Y(240));
    EXPECT_EQ(form.size(), QSize(320, 240));
}
