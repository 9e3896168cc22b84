#include "ui_behaviours/widgets/show_version_text.h"

#include "core/startup/app_config.h"
#include "engine/host/application.h"
#include "engine/types/type_builder.h"
#include "ui_kit/text/ttext.h"

namespace wolf {
namespace {
const RegisterTypes<ShowVersionText> kTypes;
}

void ShowVersionText::Describe(TypeBuilder<ShowVersionText, Component>& type) {
  type.Field("label", &ShowVersionText::label, kAuthored);
}

void ShowVersionText::Start() {
  std::string text = "v" + Application::version();
  if (const AppConfig* config = AppConfig::instance()) {
    const std::string& version = config->version;
    const auto first = version.find('.');
    const auto second = first == std::string::npos ? first : version.find('.', first + 1);
    if (second != std::string::npos) {
      const auto third = version.find('.', second + 1);
      text +=
          "(" +
          version.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1) +
          ")";
    }
  }
  if (label) label->SetText(text);
}

}  // namespace wolf
