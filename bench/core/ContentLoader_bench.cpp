// Start-up cost of reading and checking the shipped content folder.
#include <benchmark/benchmark.h>

#include "core/ContentLoader.h"

namespace {
void BM_LoadShippedContent(benchmark::State& state) {
    const auto dir = ContentLoader::FindContentDirectory(std::filesystem::path(PRECINCT_SOURCE_DIR) / "content", {});
    for (auto _ : state) {
        ContentLoadResult result = ContentLoader::Load(dir);
        if (!result.ok()) state.SkipWithError("the shipped content does not load");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LoadShippedContent)->Unit(benchmark::kMillisecond);
} // namespace
