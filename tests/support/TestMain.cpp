// SPDX-License-Identifier: MIT
// The main() of every test executable: a QApplication on the offscreen platform (tests that need
// a real X server start their own, see XvfbSession) and Qt's test mode, so that QStandardPaths
// never points into the real home folder.
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
