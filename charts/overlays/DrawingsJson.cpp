/*
 * Turns drawings into JSON text and reads them back, failing on the first bad field. Writing
 * builds one object per drawing by its kind, and pointToJson ties a trend line's ends or a note's
 * position to an x-axis date plus an offset. Reading checks the document from the outside in:
 * syntax, version, the list and its size, then one DrawingReader per item, whose helpers turn
 * fields into checked values. A field's error message starts with its path, passed down as
 * `where`. The two directions share field names and type strings only by spelling, so a change on
 * one side needs the same change on the other.
 */
#include "overlays/DrawingsJson.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/SharedXData.h"

namespace {

using nlohmann::json;

constexpr int kVersion = 1;
constexpr const char* kFormat = "vexmira-drawings";
constexpr int kMaxFontSize = 500;

// DrawingReader::read compares against these same strings, so a name changed here alone would make
// saved drawings unreadable.
const char* typeName(DrawingKind kind) {
    switch (kind) {
        case DrawingKind::PriceLine:
            return "price_line";
        case DrawingKind::TrendLine:
            return "trend_line";
        case DrawingKind::Note:
            return "note";
    }
    return "";
}

// Writes the x position relative to a date. With 100 dates, index 12.25 becomes date 12 with
// offset 0.25, index -3 becomes date 0 with offset -3, and 105.5 becomes date 99 with offset 6.5.
// Without dates the raw index is stored.
json pointToJson(const DrawingAnchor& anchor, const SharedXData& xData) {
    json point = json::object();
    const int count = xData.dateCount();
    if (count == 0) {
        point["index"] = anchor.index;
    } else {
        // The nearest date at or before the point, or the first or last date
        // for a point outside them, and the spacings from it.
        const double floored = std::floor(anchor.index);
        // Comparing as doubles before the cast keeps an index far beyond int's range from being
        // converted. The result lies in 0 to count - 1, which the unchecked dereferences of `date`
        // below depend on.
        const int dateIndex = floored < 0.0 ? 0 : floored >= count - 1 ? count - 1 : static_cast<int>(floored);
        const auto date = xData.dateAt(dateIndex);
        if (const auto* text = std::get_if<std::string>(&*date)) {
            point["date"] = *text;
        } else {
            point["time_ns"] = std::get<TimePoint>(*date).time_since_epoch().count();
        }
        const double offset = anchor.index - dateIndex;
        if (offset != 0.0) {
            point["offset"] = offset;
        }
    }
    point["price"] = anchor.price;
    return point;
}

// Reads one drawing's fields, each failure naming where it is.
class DrawingReader {
public:
    // Keeps references to the JSON object and the x data, so both must outlive the reader; `where`
    // is its own copy.
    DrawingReader(const json& object, std::string where, const SharedXData& xData, int bandCount)
        : object(object), where(std::move(where)), xData(xData), bandCount(bandCount) {}

    Drawing read() const {
        Drawing drawing;
        const std::string type = text("type", std::nullopt);
        if (type == "price_line") {
            drawing.kind = DrawingKind::PriceLine;
            drawing.from.price = finiteNumber(object, "price", where);
            // A price line has no second end, so `to` copies `from`, price included; the index
            // keeps Drawing's default.
            drawing.to = drawing.from;
            lineFields(drawing);
            drawing.text = text("label", "");
        } else if (type == "trend_line") {
            drawing.kind = DrawingKind::TrendLine;
            drawing.from = point("from");
            drawing.to = point("to");
            lineFields(drawing);
        } else if (type == "note") {
            drawing.kind = DrawingKind::Note;
            drawing.from = point("at");
            drawing.to = drawing.from;
            drawing.text = text("text", std::nullopt);
            drawing.fontSize = integer("font_size", 10, 1, kMaxFontSize);
        } else {
            fail(".type \"" + type + "\" is not one of \"price_line\", \"trend_line\", \"note\".");
        }
        drawing.band = integer("band", 0, 0, bandCount - 1);
        drawing.color = color();
        return drawing;
    }

private:
    // With `where` as drawings[3], a label of the wrong type reads "drawings[3].label must be a
    // string."
    [[noreturn]] void fail(const std::string& what) const { throw std::invalid_argument(where + what); }

    // Static, with its own object and path, because points pass their nested object while the
    // drawing's own fields pass the outer one.
    static double finiteNumber(const json& object, const char* key, const std::string& where) {
        const auto found = object.find(key);
        if (found == object.end() || !found->is_number()) {
            throw std::invalid_argument(where + "." + key + " must be a number.");
        }
        const double value = found->get<double>();
        if (!std::isfinite(value)) {
            throw std::invalid_argument(where + "." + key + " must be finite.");
        }
        return value;
    }

    // With a fallback, only a missing field takes it; a present field of the wrong type still
    // fails. With std::nullopt the field is required. The length limit counts bytes, so non-ASCII
    // text reaches it with fewer characters.
    std::string text(const char* key, std::optional<std::string> fallback) const {
        const auto found = object.find(key);
        if (found == object.end() && fallback) {
            return *fallback;
        }
        if (found == object.end() || !found->is_string()) {
            fail(std::string(".") + key + " must be a string.");
        }
        std::string value = found->get<std::string>();
        if (value.size() > kMaxDrawingTextBytes) {
            fail(std::string(".") + key + " is longer than " + std::to_string(kMaxDrawingTextBytes) + " bytes.");
        }
        return value;
    }

    int integer(const char* key, int fallback, int lowest, int highest) const {
        const auto found = object.find(key);
        if (found == object.end()) {
            return fallback;
        }
        if (!found->is_number_integer()) {
            fail(std::string(".") + key + " must be a whole number.");
        }
        // Compared as 64 bits before narrowing, so 4294967297 is refused rather than wrapping to
        // 1.
        const auto value = found->get<long long>();
        if (value < lowest || value > highest) {
            fail(std::string(".") + key + " " + std::to_string(value) + " lies outside " + std::to_string(lowest) +
                 " to " + std::to_string(highest) + ".");
        }
        return static_cast<int>(value);
    }

    // Absent fields leave the defaults from Drawing in place; a width of 0 fails and one of
    // exactly 100 passes.
    void lineFields(Drawing& drawing) const {
        if (object.contains("width")) {
            drawing.width = finiteNumber(object, "width", where);
            if (!(drawing.width > 0.0 && drawing.width <= 100.0)) {
                fail(".width must lie above 0 and at most 100.");
            }
        }
        const auto dashed = object.find("dashed");
        if (dashed != object.end()) {
            if (!dashed->is_boolean()) {
                fail(".dashed must be true or false.");
            }
            drawing.dashed = dashed->get<bool>();
        }
    }

    // Unlike width or band, colour has no default: a missing or short list fails. Each channel is
    // range-checked as a double, then narrowed to the float the vector holds.
    glm::vec4 color() const {
        const auto found = object.find("color");
        if (found == object.end() || !found->is_array() || found->size() != 4) {
            fail(".color must be a list of four numbers.");
        }
        glm::vec4 result;
        for (std::size_t i = 0; i < 4; ++i) {
            const json& channel = (*found)[i];
            if (!channel.is_number() || !(channel.get<double>() >= 0.0 && channel.get<double>() <= 1.0)) {
                fail(".color must hold numbers from 0 to 1.");
            }
            result[static_cast<int>(i)] = channel.get<float>();
        }
        return result;
    }

    // Resolves a point to a fractional data index. An index wins over a date and a date over
    // time_ns when several are given, and the offset is added to whichever was used: a date at
    // index 12 with offset 0.25 gives 12.25.
    DrawingAnchor point(const char* key) const {
        const std::string at = where + "." + key;
        const auto found = object.find(key);
        if (found == object.end() || !found->is_object()) {
            throw std::invalid_argument(at + " must be an object with a price and an index or a date.");
        }
        const json& p = *found;
        DrawingAnchor anchor;
        anchor.price = finiteNumber(p, "price", at);
        if (p.contains("index")) {
            anchor.index = finiteNumber(p, "index", at);
        } else if (p.contains("date")) {
            if (!p["date"].is_string()) {
                throw std::invalid_argument(at + ".date must be a string.");
            }
            anchor.index = dateIndex(p["date"].get<std::string>(), at);
        } else if (p.contains("time_ns")) {
            if (!p["time_ns"].is_number_integer()) {
                throw std::invalid_argument(at + ".time_ns must be a whole number.");
            }
            anchor.index = timeIndex(TimePoint(std::chrono::nanoseconds(p["time_ns"].get<long long>())), at);
        } else {
            throw std::invalid_argument(at + " needs an \"index\", a \"date\" or a \"time_ns\".");
        }
        if (p.contains("offset")) {
            anchor.index += finiteNumber(p, "offset", at);
        }
        // Tested after the offset is added, so the sum is what is bounded. Two huge finite numbers
        // that add up to infinity fail the comparison too.
        if (!(std::abs(anchor.index) <= kMaxDrawingIndex)) {
            throw std::invalid_argument(at + " lies more than " + std::to_string(static_cast<long long>(kMaxDrawingIndex)) +
                                        " data points from the first.");
        }
        return anchor;
    }

    // Checks the kind of axis first, then that the date exists, so the conversion only gets a date
    // that is held. It works on lists, hence the one-element vector and front().
    double dateIndex(const std::string& date, const std::string& at) const {
        if (xData.getDateType() != SharedXData::kStringDates) {
            throw std::invalid_argument(at + ".date needs string dates on the x axis.");
        }
        if (!xData.containsDate(date)) {
            throw std::invalid_argument(at + ".date \"" + date + "\" is not among the x-axis dates.");
        }
        return xData.convertDateToIndex(std::vector<std::string>{date}).front();
    }

    double timeIndex(const TimePoint& time, const std::string& at) const {
        if (xData.getDateType() != SharedXData::kTimePointDates) {
            throw std::invalid_argument(at + ".time_ns needs time point dates on the x axis.");
        }
        if (!xData.containsDate(time)) {
            throw std::invalid_argument(at + ".time_ns " + std::to_string(time.time_since_epoch().count()) +
                                        " is not among the x-axis dates.");
        }
        return xData.convertDateToIndex(std::vector<TimePoint>{time}).front();
    }

    const json& object;
    std::string where;
    const SharedXData& xData;
    int bandCount;
};

}  // namespace

std::string utils_drawingsToJson(const std::vector<Drawing>& drawings, const SharedXData& xData) {
    json list = json::array();
    for (const Drawing& d : drawings) {
        json item = json::object();
        item["type"] = typeName(d.kind);
        item["band"] = d.band;
        // Four plain numbers become a JSON array. The braces at `document` become an object
        // instead, because each element there is a pair starting with a string.
        item["color"] = {d.color.r, d.color.g, d.color.b, d.color.a};
        switch (d.kind) {
            case DrawingKind::PriceLine:
                item["price"] = d.from.price;
                item["width"] = d.width;
                item["dashed"] = d.dashed;
                // `text` is stored as "label" here and as "text" for a note; read() maps both back
                // to Drawing::text.
                item["label"] = d.text;
                break;
            case DrawingKind::TrendLine:
                item["from"] = pointToJson(d.from, xData);
                item["to"] = pointToJson(d.to, xData);
                item["width"] = d.width;
                item["dashed"] = d.dashed;
                break;
            case DrawingKind::Note:
                // Only `from` is written, since read() sets `to` from it.
                item["at"] = pointToJson(d.from, xData);
                item["text"] = d.text;
                item["font_size"] = d.fontSize;
                break;
        }
        list.push_back(std::move(item));
    }
    json document = {{"format", kFormat}, {"version", kVersion}, {"drawings", std::move(list)}};
    // Texts came through checked calls, but a replacement character is
    // better than a save that throws.
    return document.dump(2, ' ', false, json::error_handler_t::replace);
}

// All or nothing: a bad item throws and the drawings already read are discarded.
std::vector<Drawing> utils_drawingsFromJson(std::string_view text, const SharedXData& xData, int bandCount) {
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Not only syntax: a number beyond a double throws out_of_range.
        throw std::invalid_argument(std::string("The drawings are not valid JSON: ") + e.what());
    }
    if (!document.is_object()) {
        throw std::invalid_argument("The drawings JSON must be an object.");
    }
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer()) {
        throw std::invalid_argument("The drawings JSON needs a whole-number \"version\".");
    }
    // Checked before the list, so a document of another version is refused by its version and not
    // by fields it may lay out differently.
    if (version->get<long long>() != kVersion) {
        throw std::invalid_argument("The drawings JSON has version " + version->dump() + "; version " +
                                    std::to_string(kVersion) + " can be read.");
    }
    const auto list = document.find("drawings");
    if (list == document.end() || !list->is_array()) {
        throw std::invalid_argument("The drawings JSON needs a \"drawings\" list.");
    }
    if (list->size() > kMaxStoredDrawings) {
        throw std::invalid_argument("The drawings JSON holds " + std::to_string(list->size()) +
                                    " drawings; at most " + std::to_string(kMaxStoredDrawings) + " can be read.");
    }
    std::vector<Drawing> drawings;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = "drawings[" + std::to_string(i) + "]";
        const json& item = (*list)[i];
        if (!item.is_object()) {
            throw std::invalid_argument(where + " must be an object.");
        }
        drawings.push_back(DrawingReader(item, where, xData, bandCount).read());
    }
    return drawings;
}
