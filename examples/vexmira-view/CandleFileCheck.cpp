#include "CandleFileCheck.h"

#include <libfccp/csv.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

constexpr std::array<const char*, 4> kPriceColumns{"Open", "High", "Low", "Close"};

using PriceReader = io::CSVReader<4, io::trim_chars<' ', '\t'>, io::no_quote_escape<','>, io::throw_on_overflow,
                                  io::no_comment>;

bool isNumber(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(value);
}

}  // namespace

std::optional<std::string> findCandleFileProblem(const std::string& path) {
    if (!std::ifstream(path).good()) {
        return path + " cannot be read";
    }
    try {
        PriceReader reader(path);
        reader.read_header(io::ignore_extra_column, kPriceColumns[0], kPriceColumns[1], kPriceColumns[2],
                           kPriceColumns[3]);
        std::array<std::string, 4> prices;
        bool anyRow = false;
        while (reader.read_row(prices[0], prices[1], prices[2], prices[3])) {
            anyRow = true;
            for (std::size_t i = 0; i < prices.size(); ++i) {
                const std::string where = path + " line " + std::to_string(reader.get_file_line()) + ": ";
                if (prices[i].empty()) {
                    return where + "missing " + kPriceColumns[i] + " price";
                }
                if (!isNumber(prices[i])) {
                    return where + kPriceColumns[i] + " price \"" + prices[i] + "\" is not a number";
                }
            }
        }
        if (!anyRow) {
            return path + " has no data rows";
        }
    } catch (const io::error::missing_column_in_header& e) {
        return path + " has no \"" + e.column_name + "\" column (it needs Open, High, Low and Close)";
    } catch (const io::error::header_missing&) {
        return path + " is empty (it needs a header with Open, High, Low and Close)";
    } catch (const io::error::too_few_columns& e) {
        return path + " line " + std::to_string(e.file_line) + ": too few columns";
    } catch (const io::error::too_many_columns& e) {
        return path + " line " + std::to_string(e.file_line) + ": too many columns";
    } catch (const std::exception& e) {
        return path + ": " + e.what();
    }
    return std::nullopt;
}
