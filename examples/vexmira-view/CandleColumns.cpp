/*
 * Matches the names in a CSV header to the roles a candle chart needs and words the outcome for a
 * summary. splitHeader cuts the line into trimmed names, findCandleColumns looks each role up
 * among them, and describeColumns reports the match. Names keep the file's own spelling
 * throughout, so a CSV reader can look the columns up by them; only comparisons use lower case.
 */
#include "CandleColumns.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>

namespace {

std::string lowerCase(std::string text) {
    // Taking the character as unsigned char matters: tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The header's name for the first alias any column carries; aliases are
// tried in order, so "Close" wins over "Last" wherever each stands.
std::optional<std::string> findColumn(const std::vector<std::string>& header,
                                      std::initializer_list<const char*> aliases) {
    for (const char* alias : aliases) {
        for (const std::string& name : header) {
            // Only the header's name is lowered, so aliases must be given in lower case.
            if (lowerCase(name) == alias) {
                return name;
            }
        }
    }
    return std::nullopt;
}

// How the summary names one column: the role alone when the file calls it
// that (whatever the case), else the file's name and the role.
std::string describe(const std::string& name, const char* role) {
    return lowerCase(name) == role ? role : name + " as " + role;
}

}  // namespace

std::vector<std::string> splitHeader(const std::string& line) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(',', start);
        std::string name = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::size_t first = name.find_first_not_of(" \t\r\n");
        const std::size_t last = name.find_last_not_of(" \t\r\n");
        // A blank cell still yields an empty name, which keeps positions: "Open,,Low" gives three
        // names and a trailing comma gives a last empty one.
        names.push_back(first == std::string::npos ? std::string{} : name.substr(first, last - first + 1));
        if (end == std::string::npos) {
            return names;
        }
        start = end + 1;
    }
}

std::variant<CandleColumns, std::string> findCandleColumns(const std::vector<std::string>& header) {
    const std::array<std::pair<const char*, std::optional<std::string>>, 4> prices{{
        {"Open", findColumn(header, {"open"})},
        {"High", findColumn(header, {"high"})},
        {"Low", findColumn(header, {"low"})},
        {"Close", findColumn(header, {"close", "last", "price"})},
    }};
    // The array's order decides which role is reported when several are missing: without High and
    // Close, the answer is "High".
    for (const auto& [role, name] : prices) {
        if (!name) {
            return std::string(role);
        }
    }
    // The loop above has returned if any price was absent, so these four dereferences hold a
    // value.
    return CandleColumns{*prices[0].second,
                         *prices[1].second,
                         *prices[2].second,
                         *prices[3].second,
                         findColumn(header, {"date", "datetime", "time", "timestamp"}),
                         findColumn(header, {"volume", "vol"})};
}

std::string describeColumns(const CandleColumns& columns) {
    std::string text = "columns " + describe(columns.open, "open") + ", " + describe(columns.high, "high") + ", " +
                       describe(columns.low, "low") + ", " + describe(columns.close, "close");
    if (columns.date) {
        text += ", " + describe(*columns.date, "date");
    }
    if (columns.volume) {
        text += ", " + describe(*columns.volume, "volume");
    }
    return text;
}
