/*
 * Shows the file picker's current request as a list of rows and passes the user's choice back to
 * FilePicker. Sync drives it: it builds the screen when a request is open, refills the list when
 * the request changes, and closes the screen when the picker is no longer open. Rows and buttons
 * call Select, Open and CancelRequest, and the last two run Sync themselves so that the screen
 * follows the picker at once. All of it shares one static State.
 */
#include "engine/ui/FilePickerScreen.h"
#include <algorithm>
#include "engine/services/FilePicker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ServiceScreenHost.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Scene objects are held as refs, so a screen destroyed from elsewhere reads as null and Sync
// builds it anew. folder, extensions and files are copies of the request last shown, kept for Sync
// to compare against.
struct State {
    ServiceScreenHost host{"FilePickerCanvas", FilePickerScreen::kOwnCanvasOrder};
    Ref<GameObject> root;
    Ref<GameObject> content, rowTemplate, empty;
    Ref<Button> open;
    std::string folder;
    std::vector<std::string> extensions;
    std::vector<std::string> files;
    std::vector<Ref<GameObject>> rows;
    std::string selected;
};

State& S() {
    static State s;
    return s;
}

// Row colours: the selected row is lit with the button colour.
const Color kRowColor{1, 1, 1, 0.06f};
const Color kRowSelected{0.271f, 0.482f, 0.616f, 1};

// Joins with commas and a final "or": png, jpg and gif give ".png, .jpg or .gif files", and an
// empty list gives just "files".
std::string ExtensionsText(const std::vector<std::string>& ext) {
    if (ext.empty()) return "files";
    std::string s;
    for (size_t i = 0; i < ext.size(); ++i) {
        if (i > 0) s += i + 1 == ext.size() ? " or " : ", ";
        s += "." + ext[i];
    }
    return s + " files";
}

void ShowSelection() {
    State& s = S();
    for (size_t i = 0; i < s.rows.size() && i < s.files.size(); ++i)
        if (GameObject* row = s.rows[i].Get())
            if (auto* img = row->GetComponent<Image>()) img->SetColor(s.files[i] == s.selected ? kRowSelected : kRowColor);
    if (Button* b = s.open.Get()) b->SetInteractable(!s.selected.empty());
}

void FillList() {
    State& s = S();
    for (auto& r : s.rows)
        if (GameObject* g = r.Get()) Destroy(g);
    s.rows.clear();
    const FilePickRequest& req = FilePicker::Current();
    s.folder = req.folder;
    s.extensions = req.extensions;
    s.files = req.files;
    // A refresh keeps the selection while that file is still listed; otherwise it is cleared,
    // which also disables Open through ShowSelection.
    if (std::find(s.files.begin(), s.files.end(), s.selected) == s.files.end()) s.selected.clear();
    GameObject* content = s.content.Get();
    GameObject* rowTemplate = s.rowTemplate.Get();
    if (content && rowTemplate) {
        for (const std::string& name : s.files) {
            GameObject* row = Instantiate(rowTemplate, content);
            if (!row) continue;
            row->SetName("Row " + name);
            row->SetActive(true);
            if (Text* t = ServiceScreenHost::Find<Text>(row, "Name")) t->SetText(name);
            // The name is captured by value because the loop variable refers into s.files, which
            // the next refill replaces.
            if (auto* b = row->GetComponent<Button>()) b->onClick.AddListener([name] { FilePickerScreen::Select(name); });
            s.rows.emplace_back(row);
        }
    }
    if (GameObject* e = s.empty.Get()) {
        e->SetActive(s.files.empty());
        if (auto* t = e->GetComponent<Text>()) t->SetText("No " + ExtensionsText(s.extensions) + " in this folder yet");
    }
    if (ScrollView* sv = ServiceScreenHost::Find<ScrollView>(s.root.Get(), "List")) sv->SetVerticalNormalizedPosition(1);
    ShowSelection();
}

void Build() {
    State& s = S();
    GameObject* root = s.host.Build(FilePickerScreen::kTemplate);
    // root stays unset on failure, so the next Sync with the picker still open tries again.
    if (!root) return;
    s.root = Ref<GameObject>(root);
    s.content = Ref<GameObject>(root->FindDescendant("Content"));
    s.rowTemplate = Ref<GameObject>(root->FindDescendant("RowTemplate"));
    // The template is only a source for copies; FillList activates each copy it makes.
    if (GameObject* t = s.rowTemplate.Get()) t->SetActive(false);
    s.empty = Ref<GameObject>(root->FindDescendant("Empty"));
    s.selected.clear();
    if (Text* t = ServiceScreenHost::Find<Text>(root, "Folder")) t->SetText(FilePicker::Current().folder);
    if (Button* b = ServiceScreenHost::Find<Button>(root, "Cancel")) b->onClick.AddListener([] { FilePickerScreen::CancelRequest(); });
    s.open = ServiceScreenHost::Find<Button>(root, "Open");
    if (Button* b = s.open.Get()) b->onClick.AddListener([] { FilePickerScreen::Open(); });
    FillList();
}

}  // namespace

GameObject* FilePickerScreen::root() { return S().root.Get(); }

std::vector<std::string> FilePickerScreen::ListedFiles() { return S().root.Get() ? S().files : std::vector<std::string>{}; }

std::string FilePickerScreen::Selected() { return S().selected; }

void FilePickerScreen::Select(const std::string& fileName) {
    State& s = S();
    // A name that is not in the current list is ignored and the earlier selection stays.
    if (std::find(s.files.begin(), s.files.end(), fileName) == s.files.end()) return;
    s.selected = fileName;
    ShowSelection();
}

void FilePickerScreen::Open() {
    State& s = S();
    if (s.selected.empty() || !FilePicker::IsOpen()) return;
    FilePicker::Choose(s.selected);
    Sync();
}

void FilePickerScreen::CancelRequest() {
    if (FilePicker::IsOpen()) FilePicker::Cancel();
    Sync();
}

void FilePickerScreen::Sync() {
    State& s = S();
    if (!FilePicker::IsOpen()) {
        if (s.root.Get()) s.host.Close(s.root);
        s.rows.clear();
        s.selected.clear();
        return;
    }
    // A root already being destroyed can still be reached through its ref, so it is checked for
    // separately and replaced by a new screen.
    if (!s.root.Get() || s.root->IsDestroying()) {
        Build();
        return;
    }
    ServiceScreenHost::KeepOnTop(s.root.Get());
    const FilePickRequest& req = FilePicker::Current();
    // Rows are rebuilt only when the request differs from the stored copies; doing it each frame
    // would destroy rows while they are being pressed or scrolled.
    if (req.folder != s.folder || req.extensions != s.extensions || req.files != s.files) {
        if (Text* t = ServiceScreenHost::Find<Text>(s.root.Get(), "Folder")) t->SetText(req.folder);
        FillList();
    }
}

// Forgets the screen and the selection without answering the picker's request.
void FilePickerScreen::Reset() { S() = State{}; }

}  // namespace engine
