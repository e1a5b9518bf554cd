// Test entry point of the test programs without Qt: the same sandbox of its own for each process
// as the others' (TestSandbox.h), then the tests.
#include "TestSandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TestSandbox sandbox;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
