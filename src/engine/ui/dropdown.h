#pragma once

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace wolf {

struct OptionData {
  static void Describe(TypeBuilder<OptionData>& type);
  std::string text;
  Ref<Sprite> image;
};

// A choice among options. A click opens a list made from `templateRect` (an inactive object, most often
// a child): one copy of the first Toggle inside it per option, whose Text and Image under the paths of
// `itemText` and `itemImage` show the option. Choosing one, or pressing outside the list, closes it.
class Dropdown : public Selectable, public PointerClickHandler {
 public:
  static void Describe(TypeBuilder<Dropdown, Selectable>& type);
  Dropdown() = default;

  Ref<RectTransform> templateRect;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  Ref<Text> itemText;
  Ref<Image> itemImage;
  std::vector<OptionData> options;
  Event<int> onValueChanged;

  int value() const { return value_; }
  void SetValue(int value) { Set(value, true); }  // Clamped to the options.
  void SetValueWithoutNotify(int value) { Set(value, false); }
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& added);
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  bool isExpanded() const { return list_ != nullptr; }

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(int value, bool notify);

  int value_ = 0;
  Ref<SceneObject> list_;
  Ref<SceneObject> blocker_;
};

}  // namespace wolf
