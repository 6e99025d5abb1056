/*
 * Reads one named column of a CSV file into floats, through a one-column reader that finds it by
 * header and ignores the others.
 */
#include "VolumeColumn.h"

#include <libfccp/csv.h>

std::vector<float> readVolumeColumn(const std::string& path, const std::string& name) {
    io::CSVReader<1, io::trim_chars<' ', '\t'>, io::no_quote_escape<','>, io::throw_on_overflow, io::no_comment>
        reader(path);
    reader.read_header(io::ignore_extra_column, name);
    std::vector<float> volume;
    float value = 0.0f;
    while (reader.read_row(value)) {
        volume.push_back(value);
    }
    return volume;
}
