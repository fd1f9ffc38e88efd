// SPDX-License-Identifier: MIT
// Settings work on the start-up path and on every single-value store.
#include "app/SettingsStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void LoadSettingsAtStart(benchmark::State &state)
{
    QTemporaryDir folder;
    // Each benchmark gets its own temporary folder, so saved files never leak between runs. The
    // path ends in a slash.
    TSettingsStore store(folder.path() + u'/', ikInstalled, false);
    // The defaults are written first, so LoadSettings reads an existing file.
    store.SaveSettingsFile(TWindowsSettings::Defaults());
    store.Setting_Save(QStringLiteral("ShareInstallID"), QStringLiteral("0123456789abcdef"));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.LoadSettings(QStringLiteral("English")));
}
BENCHMARK(LoadSettingsAtStart)->Unit(benchmark::kMicrosecond);

void StoreOneValue(benchmark::State &state)
{
    QTemporaryDir folder;
    TSettingsStore store(folder.path() + u'/', ikInstalled, false);
    store.SaveSettingsFile(TWindowsSettings::Defaults());
    int counter = 0;
    // The counter changes the stored text on every iteration, so each save writes a new value.
    for (auto _ : state)
        store.Setting_Save(QStringLiteral("LastShareURL"), QString::number(++counter));
}
BENCHMARK(StoreOneValue)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
