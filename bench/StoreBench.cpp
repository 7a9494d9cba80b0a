// The save store's costs: one committed write (SetInt) and one read served from the mirror, and
// a frame's write and retry while another program holds the save's write lock.
// Budget: SetInt under 50 microseconds on average, locked or not.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/TempFolder.h"

namespace {

// A realistic save: the game's few dozen keys.
void FillTypicalSave(hf::KeyValueStore& store) {
    for (int i = 0; i < 64; ++i) store.SetInt("key" + std::to_string(i), i);
}

void BM_StoreSqliteSetInt(benchmark::State& state) {
    hf::Log::SetStderrEnabled(false);
    const hf::test::TempFolder folder;
    auto store = hf::SqliteStore::Open(folder.File("holdfire.db"));
    FillTypicalSave(*store);
    std::int32_t value = 0;
    for (auto _ : state) store->SetInt("Coin", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreSqliteSetInt);

void BM_StoreSqliteGetInt(benchmark::State& state) {
    hf::Log::SetStderrEnabled(false);
    const hf::test::TempFolder folder;
    auto store = hf::SqliteStore::Open(folder.File("holdfire.db"));
    FillTypicalSave(*store);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("key31"));
}
BENCHMARK(BM_StoreSqliteGetInt);

void BM_StoreSqliteSave(benchmark::State& state) {
    hf::Log::SetStderrEnabled(false);
    const hf::test::TempFolder folder;
    auto store = hf::SqliteStore::Open(folder.File("holdfire.db"));
    FillTypicalSave(*store);
    std::int32_t value = 0;
    for (auto _ : state) {
        store->SetInt("level", ++value);
        store->Save();
    }
}
BENCHMARK(BM_StoreSqliteSave)->Unit(benchmark::kMicrosecond);

// A frame's worth of store work while another connection keeps the write lock: one write that
// waits in memory and the frame's retry, which tries the lock at every kRetryFrames-th frame.
void BM_StoreSqliteSetIntWhileLocked(benchmark::State& state) {
    hf::Log::SetStderrEnabled(false);
    const hf::test::TempFolder folder;
    auto store = hf::SqliteStore::Open(folder.File("holdfire.db"));
    FillTypicalSave(*store);
    sqlite3* holder = nullptr;
    sqlite3_open(folder.File("holdfire.db").c_str(), &holder);
    sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::int32_t value = 0;
    for (auto _ : state) {
        store->SetInt("Coin", ++value);
        store->RetryWrites();
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreSqliteSetIntWhileLocked);

void BM_StoreMemorySetInt(benchmark::State& state) {
    hf::MemoryStore store;
    FillTypicalSave(store);
    std::int32_t value = 0;
    for (auto _ : state) store.SetInt("Coin", ++value);
}
BENCHMARK(BM_StoreMemorySetInt);

}  // namespace
