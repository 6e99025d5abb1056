// Arbitrary bytes as a candle CSV file: headers, quoting, line ends, huge
// numbers, NaN texts, missing columns, binary junk. The reader may refuse a
// file with a std::exception (its documented answer to a malformed file); a
// crash, a sanitizer report or the process ending is a failure.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "api/CandleCsvReader.h"

namespace {

// One scratch file per fuzzing process, rewritten for every input and
// removed at exit.
char scratchPath[] = "/tmp/vexmira-csv-fuzz-XXXXXX";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    const int fd = mkstemp(scratchPath);
    if (fd < 0) {
        std::perror("mkstemp");
        std::abort();
    }
    close(fd);
    std::atexit([] { std::remove(scratchPath); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(scratchPath, "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror("writing the scratch file");
        std::abort();
    }
    try {
        const CandleDataCSV candles = utils_readCandleDataCSV(scratchPath);
        // Every row gives one value to each column.
        if (candles.high.size() != candles.open.size() || candles.low.size() != candles.open.size() ||
            candles.close.size() != candles.open.size() ||
            (!candles.dates.empty() && candles.dates.size() != candles.open.size())) {
            std::abort();
        }
    } catch (const std::exception&) {
    }
    return 0;
}
