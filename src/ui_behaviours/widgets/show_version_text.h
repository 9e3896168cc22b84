#pragma once

#include <string>

#include "engine/scene/component.h"

namespace wolf {

class TText;

// Writes "v<application version>" into its label when it starts, with the content build in
// parentheses when the update manifest is loaded: "v1.2(37)".
class ShowVersionText : public Component {
 public:
  static void Describe(TypeBuilder<ShowVersionText, Component>& type);
  // "v" and the application version, then the manifest's third part in parentheses when it has one.
  static std::string Compose(const std::string& appVersion, const std::string* manifestVersion);
  Ref<TText> label;

 protected:
  void Start() override;
};

}  // namespace wolf
