/*
 * Shows the chosen option in a caption and, while open, a list of rows to choose from. Show()
 * clones the template, then clones one row inside it per option, and adds a Blocker that catches
 * presses elsewhere. Picking a row runs SetValue() and then Hide(), which removes both objects.
 * `list_` doubles as the open flag, so it is set and cleared together with `blocker_`.
 */
#include "engine/ui/dropdown.h"

#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"

namespace wolf {
namespace {

const RegisterTypes<OptionData, Dropdown> kTypes{TypeGroup::kEngineUi};
constexpr unsigned kBoth = kAuthored | kScript;

// The path from `root` down to `target`, as Transform::Find reads it; empty when it is not below.
std::optional<std::string> PathBelow(const Transform& root, const Transform* target) {
  // Walking up yields the names in reverse, so they are joined from the back: for Label inside Row
  // inside `root` the result is "Row/Label". When `target` is `root` itself the result is an empty
  // string, which Show() tells apart from nullopt.
  std::vector<const std::string*> names;  // From the target up.
  for (const Transform* at = target; at; at = at->parent().get()) {
    if (at != &root) {
      names.push_back(&at->object().name());
      continue;
    }
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
      if (!path.empty()) path += '/';
      path += **name;
    }
    return path;
  }
  return std::nullopt;
}

// An invisible graphic that only catches hits.
class Blocker : public Graphic, public PointerClickHandler {
 public:
  static void Describe(TypeBuilder<Blocker, Graphic>& type) { type.Name("DropdownBlocker"); }
  Blocker() = default;
  void OnPointerClick(PointerEventData&) override {
    if (dropdown) dropdown->Hide();
  }
  Ref<Dropdown> dropdown;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override { vertices.Clear(); }
};

const RegisterTypes<Blocker> kBlocker;

}  // namespace

void OptionData::Describe(TypeBuilder<OptionData>& type) {
  type.Constructor([](std::optional<std::string> text, Sprite* image) {
        return OptionData{text.value_or(""), image};
      })
      .Field("text", &OptionData::text, kBoth | kNilClears)
      .Field("image", &OptionData::image, kBoth);
}

void Dropdown::Describe(TypeBuilder<Dropdown, Selectable>& type) {
  type.Field("template", &Dropdown::templateRect, kBoth)
      .Field("captionText", &Dropdown::captionText, kBoth)
      .Field("captionImage", &Dropdown::captionImage, kBoth)
      .Field("itemText", &Dropdown::itemText, kBoth)
      .Field("itemImage", &Dropdown::itemImage, kBoth)
      .Field("options", &Dropdown::options, kBoth)
      .Property("value", &Dropdown::value, &Dropdown::SetValue, kBoth)
      .Field("onValueChanged", &Dropdown::onValueChanged, kScript)
      .Property("isExpanded", &Dropdown::isExpanded)
      .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)
      .Method("AddOptions", Pick<const std::vector<std::string>&>(&Dropdown::AddOptions))
      .Method("AddOptions", Pick<const std::vector<OptionData>&>(&Dropdown::AddOptions))
      .Method("ClearOptions", &Dropdown::ClearOptions)
      .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide);
}

// Clamps first and compares afterwards: with three options, 7 becomes 2, and if 2 was already
// chosen nothing is refreshed and no listener runs. Without options the value is 0. The new value
// is stored before the listeners are called, so they read it from value().
void Dropdown::Set(int value, bool notify) {
  value = options.empty() ? 0 : Clamp(value, 0, static_cast<int>(options.size()) - 1);
  if (std::exchange(value_, value) == value) return;
  RefreshShownValue();
  if (notify) onValueChanged(value_);
}

// The value stays as it is, but the option it points at may only now exist: an empty dropdown at
// value 0 shows its first option at once, without an event.
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) options.push_back({text, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& added) {
  options.insert(options.end(), added.begin(), added.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!isActiveAndEnabled()) return;  // Enabling shows it.
  // `options` is public and can shrink without `value_` following, so the index is checked here;
  // out of range blanks the caption.
  const OptionData* shown = value_ >= 0 && value_ < static_cast<int>(options.size())
                                ? &options[static_cast<std::size_t>(value_)]
                                : nullptr;
  if (captionText) captionText->SetText(shown ? shown->text : "");
  if (captionImage) {
    captionImage->SetSprite(shown ? shown->image.get() : nullptr);
    captionImage->SetEnabled(shown && shown->image);
  }
}

void Dropdown::Show() {
  if (isExpanded() || !isActiveAndEnabled() || !IsInteractable() || !templateRect) return;
  Toggle* item = templateRect->object().GetComponentInChildren<Toggle>(Search::kIncludeInactive);
  if (!item) {
    Log::Warning("dropdown '{}' has no toggle in its template", name());
    return;
  }
  // The rows are searched by path, since the references point into the template and not into its
  // copies. A text or image outside the item gives nullopt, and the rows then keep what they were
  // cloned with.
  const auto textPath = itemText ? PathBelow(item->transform(), &itemText->transform()) : std::nullopt;
  const auto imagePath = itemImage ? PathBelow(item->transform(), &itemImage->transform()) : std::nullopt;
  const auto itemPath = PathBelow(templateRect->transform(), &item->transform());
  Canvas* canvas = object().GetComponentInParent<Canvas>();
  Transform* top = canvas ? &canvas->rootCanvas().transform() : transform().parent().get();

  // Under everything else of the canvas, a screen-wide catcher of presses outside the list.
  blocker_ = SceneObject::Create("Blocker", top);
  const auto blockerRect = blocker_->AddComponent<RectTransform>();
  blockerRect->SetAnchorMin({0, 0});
  blockerRect->SetAnchorMax({1, 1});
  blockerRect->SetSizeDelta({0, 0});
  blocker_->AddComponent<Blocker>()->dropdown = this;

  const auto copy = Cast<SceneObject>(
      Instantiate(&templateRect->object(), &templateRect->transform().parent()->transform()).get());
  // From here isExpanded() is true, so a second Show() does nothing and Hide() can remove the
  // list.
  list_ = copy;
  copy->SetName("Dropdown List");
  copy->transform().SetParent(top, true);
  copy->SetActive(true);
  const Ref<Transform> first = itemPath ? copy->transform().Find(*itemPath) : nullptr;
  if (!first) return;
  Transform* rows = first->parent();
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    const auto row = Cast<SceneObject>(Instantiate(&first->object(), rows).get());
    row->SetName(fmt::format("Item {}: {}", i, options[static_cast<std::size_t>(i)].text));
    row->SetActive(true);
    if (textPath) {
      const Ref<Transform> label =
          textPath->empty() ? Ref<Transform>(&row->transform()) : row->transform().Find(*textPath);
      if (label) {
        if (const auto text = label->object().GetComponent<Text>())
          text->SetText(options[static_cast<std::size_t>(i)].text);
      }
    }
    if (imagePath) {
      const Ref<Transform> picture =
          imagePath->empty() ? Ref<Transform>(&row->transform()) : row->transform().Find(*imagePath);
      if (const auto image = picture ? picture->object().GetComponent<Image>() : nullptr) {
        image->SetSprite(options[static_cast<std::size_t>(i)].image);
        image->SetEnabled(options[static_cast<std::size_t>(i)].image != nullptr);
      }
    }
    const auto toggle = row->GetComponent<Toggle>();
    // Marked without notice and before the listener is added, so that building the list neither
    // picks an option nor closes it.
    toggle->SetIsOnWithoutNotify(i == value_);
    // The new state is ignored: if clicking the chosen row switches it off, the list still closes,
    // and SetValue() finds nothing to change.
    toggle->onValueChanged.AddListener(this, [this, i](bool) {
      SetValue(i);
      Hide();
    });
  }
  first->object().SetActive(false);
}

void Dropdown::Hide() {
  Destroy(list_.get());
  Destroy(blocker_.get());
  // Clearing the references turns isExpanded() false at once, so the next Show() can build a new
  // list.
  list_ = nullptr;
  blocker_ = nullptr;
}

void Dropdown::OnPointerClick(PointerEventData&) { Show(); }

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list and the blocker hang under the root canvas or this object's parent, not under this
  // object, so switching it off would not take them along.
  Hide();
}

}  // namespace wolf
