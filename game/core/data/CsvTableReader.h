#pragma once
// Reader of comma-separated text tables. A text splits into rows of cells; the first row
// names the fields of a record type and every further row becomes one record whose fields
// take the cells of the columns named like them. Record types declare their fields with
// TW_FIELDS (engine/serial/Fields.h); the reader works on any such type.
//
//   auto items = CsvTableReader::ReadTable<DataWeapon>(text, "Data/Items");
//   if (!items.ok()) engine::Log::Error(items.error);   // "Data/Items:12: column ..."
//
// Nothing here throws or logs an error itself: malformed text, a repeated header or key and
// a cell that does not convert come back as an error text naming the source and the line.
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "engine/serial/Fields.h"

namespace Tumblewick {

using CsvRow = std::vector<std::string>;
// Header text (exact, and folded) -> column index.
using CsvHeaderMap = std::map<std::string, int, std::less<>>;

// The rows of a table with where each one starts in its text, for messages.
struct CsvTable {
    // Resource path or file name of the text ("" when unknown).
    std::string source;
    std::vector<CsvRow> rows;
    // 1-based line of each row's first character, parallel to rows.
    std::vector<int> lines;
    // Set when the text itself is malformed (a quoted cell that never closes), naming the
    // line where the quote opened. The row holding that quote is not in rows; the rows
    // before it are.
    std::string error;

    // "Data/Items:12" (or "line 12" without a source) for row i.
    std::string Where(size_t row) const;
};

// Records read from a table, with the line each came from. On an error, reading stopped at
// the row named in `error`; the records before it are kept.
template <typename T>
struct CsvRecords {
    std::vector<T> records;
    std::vector<int> lines;
    std::string error;
    bool ok() const { return error.empty(); }
};

// One record read from a key and value table.
template <typename T>
struct CsvRecord {
    T record{};
    std::string error;
    bool ok() const { return error.empty(); }
};

class CsvTableReader {
public:
    // Splits text into rows of cells. A cell ends at the separator, a row at a carriage return
    // or line feed (empty rows are dropped). A cell in double quotes may hold the separator
    // and line ends; inside quotes a doubled quote or \" gives a quote and \n a line feed.
    // Cells are never trimmed.
    static std::vector<CsvRow> ParseCsv(std::string_view text, char separator);
    // The same split, keeping the line of each row and reporting a quote left open (the
    // row it opened in is left out, see CsvTable::error).
    static CsvTable ParseTable(std::string_view text, char separator, std::string source = {});

    // Letters a-z and digits only, A-Z lowered ("Sprite Path" -> "spritepath").
    static std::string FoldHeader(std::string_view text);
    // Every header cell by its exact text, and by its folded form when that is not taken yet.
    // A repeated exact text is an error (false, with `error` set).
    static bool BuildHeaderMap(const CsvRow& header, CsvHeaderMap& map, std::string& error);

    // One record per row after the first: element i comes from row i + 1.
    template <engine::HasFieldList T>
    static CsvRecords<T> CreateObjects(const CsvTable& table);
    // One record from one row; false with `error` set when a cell does not convert.
    template <engine::HasFieldList T>
    static bool CreateObject(const CsvRow& row, const CsvHeaderMap& header, T& record, std::string& error);
    // Converts one cell into one field of `record` (an object of the field list's type). An
    // empty cell leaves the field as it is. False with `error` set when the cell does not convert.
    static bool SetFieldValue(void* record, const engine::FieldInfo& field, std::string_view cell, std::string& error);
    // One record from a two-column table: every row after the first whose key cell is set
    // names a field (trailing blanks removed); the value column gives the field's value.
    // Fields that no row names keep their defaults and are reported in the log.
    template <engine::HasFieldList T>
    static CsvRecord<T> CreateIdValue(const CsvTable& table, int keyColumn, int valueColumn);

    // Typed forms: parse with the comma, then read.
    template <engine::HasFieldList T>
    static CsvRecords<T> ReadTable(std::string_view text, std::string source = {}) {
        return CreateObjects<T>(ParseTable(text, ',', std::move(source)));
    }
    template <engine::HasFieldList T>
    static CsvRecords<T> ReadTable(const CsvTable& table) {
        return CreateObjects<T>(table);
    }
    template <engine::HasFieldList T>
    static CsvRecord<T> ReadRecord(std::string_view text, int keyColumn, int valueColumn, std::string source = {}) {
        return CreateIdValue<T>(ParseTable(text, ',', std::move(source)), keyColumn, valueColumn);
    }
    template <engine::HasFieldList T>
    static CsvRecord<T> ReadRecord(const CsvTable& table, int keyColumn, int valueColumn) {
        return CreateIdValue<T>(table, keyColumn, valueColumn);
    }

private:
    // Untyped cores of the templates above.
    static bool FillRecord(const CsvRow& row, const CsvHeaderMap& header, const engine::FieldList& fields,
                           void* record, std::string& error);
    static bool FillIdValue(const CsvTable& table, int keyColumn, int valueColumn, const engine::FieldList& fields,
                            void* record, std::string& error);
    static bool CheckTable(const CsvTable& table, std::string& error);
};

template <engine::HasFieldList T>
CsvRecords<T> CsvTableReader::CreateObjects(const CsvTable& table) {
    CsvRecords<T> out;
    if (!CheckTable(table, out.error)) return out;
    CsvHeaderMap header;
    if (!BuildHeaderMap(table.rows[0], header, out.error)) {
        out.error = table.Where(0) + ": " + out.error;
        return out;
    }
    const engine::FieldList& fields = engine::FieldsOf<T>();
    out.records.reserve(table.rows.size() - 1);
    for (size_t i = 1; i < table.rows.size(); ++i) {
        T record{};
        std::string error;
        if (!FillRecord(table.rows[i], header, fields, &record, error)) {
            out.error = table.Where(i) + ": " + error;
            return out;
        }
        out.records.push_back(std::move(record));
        out.lines.push_back(i < table.lines.size() ? table.lines[i] : 0);
    }
    return out;
}

template <engine::HasFieldList T>
bool CsvTableReader::CreateObject(const CsvRow& row, const CsvHeaderMap& header, T& record, std::string& error) {
    T fresh{};
    if (!FillRecord(row, header, engine::FieldsOf<T>(), &fresh, error)) return false;
    record = std::move(fresh);
    return true;
}

template <engine::HasFieldList T>
CsvRecord<T> CsvTableReader::CreateIdValue(const CsvTable& table, int keyColumn, int valueColumn) {
    CsvRecord<T> out;
    T record{};
    if (!FillIdValue(table, keyColumn, valueColumn, engine::FieldsOf<T>(), &record, out.error)) return out;
    out.record = std::move(record);
    return out;
}

}  // namespace Tumblewick
