// ProgressLostNotice: building the notice once per kept file, its path text and closing it.
#include "game/ui/ProgressLostNotice.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/base/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/ui/MenuWiring.h"

// Builds a pop-up from its asset when the preference store reports a moved-aside file, and
// destroys it on closing. ShowIfProgressLost compares the reported path with the one in toldAbout,
// then Build creates the object and Tell fills in the text and shows it. The remembered path is a
// function static, so it outlives the notice but not the process.
LOODASH_REGISTER_COMPONENT(ProgressLostNotice);

std::string& ProgressLostNotice::toldAbout() {
    static std::string told;
    return told;
}

ProgressLostNotice* ProgressLostNotice::ShowIfProgressLost(Transform* layer) {
    const std::string kept = PlayerPrefs::store().movedAsideFile();
    if (kept.empty() || kept == toldAbout()) return nullptr;
    ProgressLostNotice* notice = Build(layer);
    if (!notice) return nullptr;
    // Recorded only once Build has succeeded, so a failed build leaves the file untold and a later
    // call tries again.
    toldAbout() = kept;
    notice->Tell(kept);
    return notice;
}

ProgressLostNotice* ProgressLostNotice::Build(Transform* layer) {
    GameObject* asset = Resources::LoadPrefab(kAssetPath);
    // Both are checked before Instantiate, so a failure here leaves no stray object behind.
    if (!layer || !asset) {
        Debug::LogError(std::string("ProgressLostNotice: the notice '") + kAssetPath +
                        "' cannot be built");
        return nullptr;
    }
    GameObject* created = Instantiate(asset);
    // Position and scale are set after parenting, because local values are relative to the parent.
    created->transform()->SetParent(layer, true);
    created->transform()->SetLocalPosition(Vector3::zero());
    created->transform()->SetLocalScale(Vector3::one());
    auto* notice = created->GetComponent<ProgressLostNotice>();
    if (!notice) {
        Debug::LogError(std::string("ProgressLostNotice: the asset '") + kAssetPath +
                        "' has no notice on its root");
        Object::Destroy(created);
    }
    return notice;
}

// Whole folder names go on a line; a line is closed before the next one would overflow it.
std::string ProgressLostNotice::BreakPath(const std::string& path, size_t lineChars) {
    std::string broken;
    std::string line;
    for (size_t start = 0; start < path.size();) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash + 1;
        // With `lineChars` 10, "/data/user/save.dat" gives "/data/", "user/" and "save.dat":
        // adding "user/" to the six characters already there would make 11. The empty-line test
        // lets a single name longer than the limit stand whole on its own line instead of
        // producing a blank one before it.
        if (!line.empty() && line.size() + (end - start) > lineChars) {
            broken.append(line).push_back('\n');
            line.clear();
        }
        line.append(path, start, end - start);
        start = end;
    }
    return broken.append(line);
}

void ProgressLostNotice::Visit(FieldVisitor& v) {
    PopupMenu::Visit(v);
    v("pathTxt", pathTxt);
    v.state("keptFile", keptFile_);
}

void ProgressLostNotice::Awake() {
    PopupMenu::Awake();
    MenuWiring::BindButton(*this, "OkBtn", [this] { Hide(); });
    MenuWiring::BindBackKey(*this, [this] { Hide(); });
}

void ProgressLostNotice::Tell(const std::string& keptFile) {
    keptFile_ = keptFile;
    // Without a text field the notice still shows, just without the path.
    if (pathTxt) pathTxt->SetText(BreakPath(keptFile, kPathLineChars));
    Show();
}

void ProgressLostNotice::Show() {
    PopupMenu::Show();
    PopIn();
}

// Told once: the notice is not kept for another show.
void ProgressLostNotice::Hide() {
    PopupMenu::Hide();
    // Destruction is passed to PopOut as its callback, so the object still exists when PopOut
    // starts.
    PopOut([this] { Object::Destroy(gameObject()); });
}
