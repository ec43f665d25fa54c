/*
 * Splits separated text into rows of cells and writes cells into the fields of a record. ParseCsv
 * and ParseTable both run Splitter, but only ParseTable keeps line numbers and turns an open quote
 * into CsvTable::error. The header's templates then use CheckTable, BuildHeaderMap and FillRecord
 * for one record per row, or FillIdValue for one record per table. Both ways end in SetFieldValue,
 * which picks the conversion by the field's type. A failure travels back as false with an error
 * text, to which the callers add the column or field and the line.
 */
#include "game/core/data/CsvTableReader.h"
#include <cmath>
#include <cstdint>
#include <limits>
#include <typeindex>
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Number.h"

namespace Tumblewick {
namespace {

// The one walk over the text behind ParseCsv and ParseTable.
struct Splitter {
    std::vector<CsvRow>* rows;
    // Null when no line numbers are wanted, as in ParseCsv; otherwise it grows in step with rows.
    std::vector<int>* lines;
    int openQuoteLine = 0;  // line of a quote still open at the end, 0 when none
    size_t openQuoteRow = 0;  // index the row holding that quote has (or would have) in rows

    void Run(std::string_view text, char sep) {
        std::string buffer;
        CsvRow row;
        bool inQuotes = false;
        int line = 1;
        int rowLine = 0;  // line where the current row began, 0 before its first character
        int quoteLine = 0;
        size_t quoteRow = 0;
        // A row without cells is dropped. That also absorbs CR LF: the CR ends the row and the LF
        // then finds nothing to store.
        auto endRow = [&] {
            if (!row.empty()) {
                rows->push_back(std::move(row));
                if (lines) lines->push_back(rowLine);
                row.clear();
            }
            rowLine = 0;
        };
        const size_t n = text.size();
        for (size_t i = 0; i < n; ++i) {
            const char c = text[i];
            const bool lineEnd = c == '\r' || c == '\n';
            if (rowLine == 0 && (inQuotes || !lineEnd)) rowLine = line;
            if (!inQuotes) {
                if (lineEnd) {
                    // An empty last cell is not stored: "a,b," gives two cells, not three. Rows
                    // can therefore be shorter than the header, and the readers below check the
                    // column against the row size.
                    if (!buffer.empty()) row.push_back(std::move(buffer));
                    buffer.clear();
                    endRow();
                } else if (c == sep) {
                    row.push_back(std::move(buffer));
                    // A moved-from string has an unspecified value, so it is cleared before the
                    // next cell.
                    buffer.clear();
                } else if (c == '"') {
                    inQuotes = true;
                    quoteLine = line;
                    // The current row is not pushed yet, so the present size is the index it will
                    // get.
                    quoteRow = rows->size();
                } else {
                    buffer += c;
                }
            } else {
                const char next = i + 1 < n ? text[i + 1] : '\0';
                // This has to come before the test for a closing quote, or a doubled quote would
                // end the cell. The text "say ""hi""" reads as say "hi": two pairs each give one
                // quote and the last single one closes.
                if ((c == '\\' && next == '"') || (c == '"' && next == '"')) {
                    buffer += '"';
                    ++i;
                } else if (c == '\\' && next == 'n') {
                    buffer += '\n';
                    ++i;
                } else if (c == '"') {
                    inQuotes = false;
                    // The cell is stored as soon as its quote closes, even when it is empty, so a
                    // quoted empty cell at the end of a row does count.
                    row.push_back(std::move(buffer));
                    buffer.clear();
                    // The separator is skipped because the cell is already stored; otherwise "a",b
                    // would give an extra empty cell between a and b.
                    if (next == sep) ++i;
                } else {
                    buffer += c;
                }
            }
            // Count line breaks wherever they are; a CR LF pair is one break.
            if (c == '\n' || (c == '\r' && !(i + 1 < n && text[i + 1] == '\n'))) ++line;
        }
        // The last row may lack a line end, so what is left is stored here. With a quote still
        // open this is the text swallowed since that quote, which ParseTable removes again.
        if (!buffer.empty()) row.push_back(std::move(buffer));
        endRow();
        openQuoteLine = inQuotes ? quoteLine : 0;
        openQuoteRow = quoteRow;
    }
};

// Keeps error texts short: a cell of more than 40 bytes is cut to its first 40 and followed by
// three dots.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    out += text.size() > 40 ? std::string(text.substr(0, 40)) + "..." : std::string(text);
    out += "\"";
    return out;
}

// Splits a cell at every comma (array fields).
std::vector<std::string> SplitPieces(std::string_view cell) {
    // There is one piece more than there are commas, and nothing is trimmed: "1,,2" gives "1", ""
    // and "2", and "a," gives "a" and "".
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = cell.find(',', start);
        pieces.emplace_back(cell.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return pieces;
}

// Reads a whole number into a type of any width and leaves out untouched on failure. With
// roundPoint set, a cell holding a point is rounded, halves going to the even neighbour: 2.5 gives
// 2 and 3.5 gives 4.
template <typename I>
bool ReadWhole(std::string_view cell, I& out, bool roundPoint) {
    if (roundPoint && cell.find('.') != std::string_view::npos) {
        auto f = engine::ParseDouble(cell);
        if (!f) return false;
        double r = std::nearbyint(*f);  // the default rounding mode rounds halves to even
        // The range is tested after rounding. For int16_t, 32767.4 becomes 32767 and passes, while
        // 32767.6 becomes 32768 and is refused.
        if (r < static_cast<double>(std::numeric_limits<I>::min()) ||
            r > static_cast<double>(std::numeric_limits<I>::max()))
            return false;
        out = static_cast<I>(r);
        return true;
    }
    // Cells without a point never pass through double, which cannot hold every integer above 2^53
    // exactly.
    auto v = engine::ParseInt64(cell);
    if (!v || *v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        *v > static_cast<int64_t>(std::numeric_limits<I>::max()))
        return false;
    out = static_cast<I>(*v);
    return true;
}

template <typename V, typename Parse>
bool ReadList(void* record, const engine::FieldInfo& field, std::string_view cell, Parse parse, std::string& error) {
    auto* list = field.Get<std::vector<V>>(record);
    // Collected apart from the field and moved in only when each piece has converted, so a bad
    // element leaves the old list in place.
    std::vector<V> result;
    for (auto& piece : SplitPieces(cell)) {
        V v{};
        if (!parse(piece, v)) {
            error = Quote(piece) + " is not a valid list element";
            return false;
        }
        result.push_back(v);
    }
    *list = std::move(result);
    return true;
}

// Other field types go through the field's own reader, with the cell as text (lists as their
// comma-separated pieces).
bool ReadThroughCodec(void* record, const engine::FieldInfo& field, std::string_view cell, std::string& error) {
    engine::JsonValue list = engine::JsonValue::MakeArray();
    for (auto& piece : SplitPieces(cell)) list.Push(engine::JsonValue::MakeString(piece));
    {
        // The list form is tried first, whatever the field type is. If it fails with an error that
        // does not name an element, the cell is tried again below as a single text.
        engine::FieldReadContext ctx;
        ctx.fromXml = true;
        if (field.Read(list, record, ctx)) return true;
        // A list field whose element did not convert: that is the error to report.
        if (ctx.error().rfind("key \"[", 0) == 0) {
            error = ctx.error();
            return false;
        }
    }
    // A fresh context keeps the error of the list attempt out of this one.
    engine::FieldReadContext ctx;
    ctx.fromXml = true;
    if (field.Read(engine::JsonValue::MakeString(std::string(cell)), record, ctx)) return true;
    error = ctx.error();
    return false;
}

}  // namespace

std::string CsvTable::Where(size_t row) const {
    // Gives "?" for a row without a recorded line, so it can be called while building any message.
    std::string line = row < lines.size() ? std::to_string(lines[row]) : "?";
    return source.empty() ? "line " + line : source + ":" + line;
}

std::vector<CsvRow> CsvTableReader::ParseCsv(std::string_view text, char separator) {
    std::vector<CsvRow> rows;
    Splitter s{&rows, nullptr};
    s.Run(text, separator);
    return rows;
}

CsvTable CsvTableReader::ParseTable(std::string_view text, char separator, std::string source) {
    CsvTable table;
    table.source = std::move(source);
    Splitter s{&table.rows, &table.lines};
    s.Run(text, separator);
    if (s.openQuoteLine > 0) {
        // The open quote took the rest of the text into its row, if that row got any cell at
        // all (a lone quote on the last line gives none): that row goes, the ones before stay.
        if (s.openQuoteRow < table.rows.size()) {
            // Rows and lines are cut together, since Where and CreateObjects find a row's line by
            // the same index. With the quote in the third row, openQuoteRow is 2 and rows 0 and 1
            // remain.
            table.rows.resize(s.openQuoteRow);
            table.lines.resize(s.openQuoteRow);
        }
        std::string where = table.source.empty() ? "line " : table.source + ":";
        table.error = where + std::to_string(s.openQuoteLine) + ": a quoted cell opened here is never closed";
    }
    return table;
}

std::string CsvTableReader::FoldHeader(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Plain ASCII ranges make the result independent of the locale. Other characters vanish,
        // so "Max_HP 2" becomes "maxhp2".
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
        else if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool CsvTableReader::BuildHeaderMap(const CsvRow& header, CsvHeaderMap& map, std::string& error) {
    map.clear();
    for (size_t i = 0; i < header.size(); ++i) {
        // emplace does not replace an entry, so on a repeat the iterator still gives the first
        // column for the message. Empty header cells count too: two of them are a repeat.
        auto [it, added] = map.emplace(header[i], static_cast<int>(i));
        if (!added) {
            error = "header " + Quote(header[i]) + " repeats (columns " + std::to_string(it->second + 1) + " and " +
                    std::to_string(i + 1) + ")";
            return false;
        }
    }
    // Folded forms only where no exact header already has that text.
    for (size_t i = 0; i < header.size(); ++i) map.emplace(FoldHeader(header[i]), static_cast<int>(i));
    return true;
}

bool CsvTableReader::CheckTable(const CsvTable& table, std::string& error) {
    // The text error is tested first, so a malformed table is refused even if good rows precede
    // the open quote. Once this returns true, rows[0] exists.
    if (!table.error.empty()) {
        error = table.error;
        return false;
    }
    if (table.rows.empty()) {
        error = (table.source.empty() ? std::string("table") : table.source) + ": the table is empty (no header row)";
        return false;
    }
    return true;
}

bool CsvTableReader::SetFieldValue(void* record, const engine::FieldInfo& field, std::string_view cell,
                                   std::string& error) {
    // An empty cell counts as success, which is how a default value survives a blank in the table.
    if (cell.empty() || !record) return true;
    const std::type_index type = field.valueType();
    // Returns false so that each branch below can set the error and leave in one statement.
    auto fail = [&](std::string_view what) {
        error = Quote(cell) + " is not " + std::string(what);
        return false;
    };

    // Arrays: one element per comma-separated piece.
    if (type == typeid(std::vector<std::string>)) {
        *field.Get<std::vector<std::string>>(record) = SplitPieces(cell);
        return true;
    }
    if (type == typeid(std::vector<float>))
        return ReadList<float>(record, field, cell, [](std::string_view p, float& v) {
            auto f = engine::ParseFloat(p);
            if (f) v = *f;
            return f.has_value();
        }, error);
    if (type == typeid(std::vector<int>))
        return ReadList<int>(record, field, cell, [](std::string_view p, int& v) {
            auto f = engine::ParseInt(p);
            if (f) v = *f;
            return f.has_value();
        }, error);

    // Enumerations: the member name in its exact case, or its number.
    if (const engine::EnumInfo* info = engine::EnumRegistry::Find(type)) {
        auto v = info->Parse(cell, false);
        if (!v) return fail("a member of " + info->typeName() + " (names match in exact case)");
        // The field's C++ enum type is not known here, so Get cannot be used; the number is stored
        // through the field's own reader.
        engine::FieldReadContext ctx;
        if (!field.Read(engine::JsonValue::MakeInt(*v), record, ctx)) {
            error = ctx.error();
            return false;
        }
        return true;
    }

    if (type == typeid(float)) {
        auto f = engine::ParseFloat(cell);
        if (!f) return fail("a number");
        *field.Get<float>(record) = *f;
        return true;
    }
    if (type == typeid(double)) {
        auto f = engine::ParseDouble(cell);
        if (!f) return fail("a number");
        *field.Get<double>(record) = *f;
        return true;
    }
    if (type == typeid(int)) {
        auto v = engine::ParseInt(cell);
        if (!v) return fail("a whole number");
        *field.Get<int>(record) = *v;
        return true;
    }
    if (type == typeid(int64_t)) {
        // 64-bit and 16-bit fields share ReadWhole with rounding on, whereas int above relies on
        // engine::ParseInt.
        if (!ReadWhole(cell, *field.Get<int64_t>(record), true)) return fail("a whole number");
        return true;
    }
    if (type == typeid(int16_t)) {
        if (!ReadWhole(cell, *field.Get<int16_t>(record), true)) return fail("a whole number in -32768 to 32767");
        return true;
    }
    if (type == typeid(std::string)) {
        *field.Get<std::string>(record) = std::string(cell);
        return true;
    }
    if (type == typeid(bool)) {
        auto b = engine::ParseBool(cell);
        if (!b) return fail("True or False");
        *field.Get<bool>(record) = *b;
        return true;
    }
    return ReadThroughCodec(record, field, cell, error);
}

bool CsvTableReader::FillRecord(const CsvRow& row, const CsvHeaderMap& header, const engine::FieldList& fields,
                                void* record, std::string& error) {
    // Goes by field, not by column, so columns that match no field are ignored. A field is looked
    // up by its declared name, which must equal a header's exact or folded text.
    for (size_t f = 0; f < fields.size(); ++f) {
        const engine::FieldInfo& field = fields[f];
        auto it = header.find(field.name());
        if (it == header.end()) continue;
        const size_t column = static_cast<size_t>(it->second);
        // The row ended before this column, which is treated like an empty cell: the field keeps
        // its value.
        if (column >= row.size()) continue;
        std::string detail;
        // Stops at the first bad cell with earlier fields already written. CreateObjects and
        // CreateObject pass a temporary record, so a half-filled one never reaches their caller.
        if (!SetFieldValue(record, field, row[column], detail)) {
            error = "column " + std::to_string(column + 1) + " (field " + field.name() + "): " + detail;
            return false;
        }
    }
    return true;
}

bool CsvTableReader::FillIdValue(const CsvTable& table, int keyColumn, int valueColumn,
                                 const engine::FieldList& fields, void* record, std::string& error) {
    if (!CheckTable(table, error)) return false;
    if (keyColumn < 0 || valueColumn < 0) {
        error = (table.source.empty() ? std::string("table") : table.source) + ": key and value columns must not be negative";
        return false;
    }
    const size_t key = static_cast<size_t>(keyColumn);
    const size_t value = static_cast<size_t>(valueColumn);
    // The first pass indexes the key rows and finds repeats before any field is written; the
    // second pass fills the fields. Row 0 is the header and is skipped.
    std::map<std::string, size_t, std::less<>> rowOfKey;
    for (size_t i = 1; i < table.rows.size(); ++i) {
        const CsvRow& row = table.rows[i];
        if (key >= row.size()) {
            error = table.Where(i) + ": the row does not reach the key column " + std::to_string(key + 1);
            return false;
        }
        // Rows with an empty key may serve as spacers or notes, but a row too short to reach the
        // key column is an error.
        if (row[key].empty()) continue;
        std::string name = row[key];
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
        // A repeat is refused even when no field has that name. A single key that matches no field
        // is ignored without a message.
        auto [it, added] = rowOfKey.emplace(name, i);
        if (!added) {
            error = table.Where(i) + ": key " + Quote(name) + " repeats (first at " + table.Where(it->second) + ")";
            return false;
        }
    }
    for (size_t f = 0; f < fields.size(); ++f) {
        const engine::FieldInfo& field = fields[f];
        auto it = rowOfKey.find(field.name());
        if (it == rowOfKey.end()) {
            // A missing row is only a warning and the field keeps its default, so a table may lag
            // behind the record type.
            engine::Log::Warning("CSV record " + (table.source.empty() ? std::string("table") : table.source) +
                                 ": no row sets the field " + field.name());
            continue;
        }
        const CsvRow& row = table.rows[it->second];
        // The key is there but its value cell was empty at the end of the row and not stored, so
        // the default stays and nothing is logged.
        if (value >= row.size()) continue;
        std::string detail;
        if (!SetFieldValue(record, field, row[value], detail)) {
            error = table.Where(it->second) + ": field " + field.name() + ": " + detail;
            return false;
        }
    }
    return true;
}

}  // namespace Tumblewick
