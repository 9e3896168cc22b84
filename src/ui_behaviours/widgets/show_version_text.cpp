/*
 * Builds the version line once at start, from the application version and, when a config instance
 * exists, the third dotted part of its version.
 */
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

std::string ShowVersionText::Compose(const std::string& appVersion, const std::string* manifestVersion) {
  std::string text = "v" + appVersion;
  if (!manifestVersion) return text;
  const std::string& version = *manifestVersion;
  const auto first = version.find('.');
  const auto second = first == std::string::npos ? first : version.find('.', first + 1);
  if (second == std::string::npos) return text;
  const auto third = version.find('.', second + 1);
  return text + "(" + version.substr(second + 1, third == std::string::npos ? third : third - second - 1) +
         ")";
}

void ShowVersionText::Start() {
  const AppConfig* config = AppConfig::instance();
  if (label) label->SetText(Compose(Application::version(), config ? &config->version : nullptr));
}

}  // namespace wolf
