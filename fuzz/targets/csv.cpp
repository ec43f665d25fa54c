// Comma-separated tables (game/core/data/CsvTableReader): the split, the typed readers on the
// game's record types, and the item table as the game data manager reads it at start. Rows
// that end before a later line cannot be lost by what that line holds: the items read from
// the table's complete first lines are all still there when the rest of the text follows.
#include <filesystem>
#include <fstream>
#include "FuzzSupport.h"
#include "game/core/data/CsvTableReader.h"
#include "game/core/data/DataAction.h"
#include "game/core/data/DataCharacter.h"
#include "game/core/data/DataWeapon.h"
#include "game/core/data/GameDataMgr.h"
#include "engine/resources/Resources.h"

using namespace Tumblewick;

namespace {

std::string root;

void WriteTable(const std::string& name, std::string_view text) {
    std::ofstream out(root + "/Fuzz/" + name + ".csv", std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void CheckSplit(const CsvTable& table) {
    if (table.rows.size() != table.lines.size()) fuzz::Broken("rows and their lines differ in number");
    for (size_t i = 0; i < table.lines.size(); ++i)
        if (table.lines[i] < 1 || (i > 0 && table.lines[i] <= table.lines[i - 1]))
            fuzz::Broken("row lines do not rise from 1");
    for (const CsvRow& row : table.rows)
        if (row.empty()) fuzz::Broken("an empty row was kept");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    // A resource folder of its own: the table under test beside the shipped tables.
    root = fuzz::ScratchFolder("tw-fuzz-csv-");
    std::filesystem::create_directory(root + "/Fuzz");
    std::filesystem::create_directory_symlink(std::filesystem::path(TW_RESOURCE_DIR) / "Data", root + "/Data");
    engine::Resources::SetRoot(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);

    (void)CsvTableReader::ParseCsv(text, ',');
    (void)CsvTableReader::ParseCsv(text, ';');
    const CsvTable table = CsvTableReader::ParseTable(text, ',', "Fuzz/Table");
    CheckSplit(table);
    (void)CsvTableReader::ReadTable<DataWeapon>(table);
    (void)CsvTableReader::ReadTable<DataAction>(table);
    (void)CsvTableReader::ReadTable<DataCharacter>(table);
    (void)CsvTableReader::ReadRecord<DataCharacter>(table, 0, 1);

    // The text as the game reads its item and action tables, whole and cut after its last
    // complete line.
    const size_t end = text.find_last_not_of("\r\n");
    if (end == std::string_view::npos) return 0;
    const size_t cut = text.find_last_of("\r\n", end);
    if (cut == std::string_view::npos) return 0;
    const std::string_view head = text.substr(0, cut + 1);
    if (!CsvTableReader::ParseTable(head, ',').error.empty()) return 0;
    WriteTable("Items", text);
    WriteTable("ItemsHead", head);
    // Tables are cached by path once read: read this input's, not the last one's.
    engine::Resources::UnloadAll();
    GameDataMgr whole(nullptr, {"Fuzz/Items", "Fuzz/Items"});
    GameDataMgr first(nullptr, {"Fuzz/ItemsHead", "Fuzz/ItemsHead"});
    for (const DataWeapon& item : first.dataWeapons)
        if (!whole.dictDataWeapons.count(item.id))
            fuzz::Broken("item " + engine::ToString(item.id) + " of the table's first lines is lost when the text goes on");
    for (const DataAction& action : first.dataActions)
        if (!whole.dictDataActions.count(action.actionId))
            fuzz::Broken("action " + engine::ToString(action.actionId) +
                         " of the table's first lines is lost when the text goes on");
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::MutateLines(data, size, maxSize, seed);
}
